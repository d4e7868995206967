/*
 * Keeps the fixed table of network-disk sites and turns a site's one-based number into its host,
 * so a row's position is the site's identity.
 */
#include "search/site_catalogue.h"

namespace search {

const std::array<SiteEntry, kSiteCount>& SiteCatalogue() {
  // Row order must match the siteCheckBoxes array that StartSearch walks with the same index; a
  // row moved here gives its number to another host.
  static const std::array<SiteEntry, kSiteCount> catalogue{{
      {"选择框_百度", "百度网盘", "pan.baidu.com"},
      {"选择框_华为", "华为网盘", "dl.vmall.com"},
      {"选择框_迅雷", "迅雷快传", "kuai.xunlei.com"},
      {"选择框_旋风", "QQ旋风", "fenxiang.qq.com"},
      {"选择框_360", "360云盘", "yunpan.cn"},
      {"选择框_千易", "千易网盘", "www.1000eb.com"},
      {"选择框_盛大", "盛大网盘", "www.everbox.com"},
      {"选择框_爱问", "爱问共享", "ishare.iask.sina.com.cn"},
      {"选择框_CSDN", "CSDN", "download.csdn.net"},
      {"选择框_金山", "金山快盘", "www.kuaipan.cn"},
      {"选择框_千脑", "千脑网盘", "www.qiannao.com"},
      {"选择框_115", "115网盘", "115.com"},
      {"选择框_城通", "城通网盘", "www.ctdisk.com"},
      {"选择框_vdisk", "vdisk威盘", "vdisk.cn"},
      {"选择框_一木禾", "一木禾网盘", "www.yimuhe.com"},
      {"选择框_163", "163网盘", "fm.163.com"},
      {"选择框_126", "126disk网盘", "www.126disk.com"},
      {"选择框_纳米", "纳米盘", "www.namipan.com"},
      {"选择框_400", "400disk网盘", "www.400disk.com"},
      {"选择框_迅载", "迅载网盘", "www.xunzai.com"},
      {"选择框_GXP", "GXP网盘", "www.gxp.cc"},
      {"选择框_good", "gooddisk.com", "gooddisk.com"},
  }};
  return catalogue;
}

std::string_view SiteHost(int index) {
  // Index 1 reads row 0, pan.baidu.com, and 22 reads row 21, gooddisk.com; 0 and 23 give an empty
  // view.
  if (index < 1 || index > kSiteCount) return {};
  return SiteCatalogue()[index - 1].host;
}

}  // namespace search
