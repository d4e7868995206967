#include <string>

#include "doctest.h"
#include "links/share_link.h"

using links::ReadShareLink;
using links::Service;
using links::ShareLink;

TEST_CASE("a link's service is its host family, and its id comes from the link's form") {
  struct Case {
    const char* link;
    Service service;
    const char* id;
  };
  const Case cases[] = {
      {"https://pan.baidu.com/s/1AbC-d_EfGhIjKlMnOpQrSt", Service::Baidu, "1AbC-d_EfGhIjKlMnOpQrSt"},
      {"pan.baidu.com/s/1AbCdEfGh?pwd=ab12", Service::Baidu, "1AbCdEfGh"},
      {"https://pan.baidu.com/share/init?surl=AbCdEfGh&pwd=ab12", Service::Baidu, "1AbCdEfGh"},
      {"https://pan.baidu.com/wap/init?surl=AbCdEfGh", Service::Baidu, "1AbCdEfGh"},
      {"https://yun.baidu.com/s/1AbCdEfGh", Service::Baidu, "1AbCdEfGh"},
      {"https://pan.baidu.com/disk/home", Service::None, ""},
      {"https://www.baidu.com/s/1AbCdEfGh", Service::None, ""},
      {"https://pan.quark.cn/s/0123456789ab#/list/share", Service::Quark, "0123456789ab"},
      {"https://pan.qoark.cn/s/abcDEF12", Service::Quark, "abcDEF12"},
      {"https://drive.uc.cn/s/0123456789abc?public=1", Service::Uc, "0123456789abc"},
      {"https://fast.uc.cn/s/0123456789abc", Service::Uc, "0123456789abc"},
      {"https://www.aliyundrive.com/s/AbCdEfGhIjK", Service::Aliyun, "AbCdEfGhIjK"},
      {"https://www.alipan.com/s/AbCdEfGhIjK/folder/6412f0a1b2c3", Service::Aliyun, "AbCdEfGhIjK"},
      {"https://alipan.com/t/AbCdEfGhIjK", Service::Aliyun, "AbCdEfGhIjK"},
      {"https://cloud.189.cn/t/AbCdEf123456", Service::Tianyi, "AbCdEf123456"},
      {"https://cloud.189.cn/t/AbCdEf12%EF%BC%88%E8%AE%BF", Service::Tianyi, "AbCdEf12"},
      {"https://cloud.189.cn/web/share?code=AbCdEf12", Service::Tianyi, "AbCdEf12"},
      {"https://h5.cloud.189.cn/share.html#/t/AbCdEf12", Service::Tianyi, "AbCdEf12"},
      {"https://115.com/s/sw3abcd1234?password=x1y2", Service::Pan115, "sw3abcd1234"},
      {"https://115cdn.com/s/sw3abcd1234", Service::Pan115, "sw3abcd1234"},
      {"https://anxia.com/s/sw3abcd1234#", Service::Pan115, "sw3abcd1234"},
      {"https://www.123pan.com/s/abc1-DEF2.html", Service::Pan123, "abc1-DEF2"},
      {"https://www.123684.com/s/abc1-DEF2", Service::Pan123, "abc1-DEF2"},
      {"https://123912.com/s/abc1-DEF2", Service::Pan123, "abc1-DEF2"},
      {"https://www.123pan.cn/s/abc1-DEF2", Service::Pan123, "abc1-DEF2"},
      {"https://www.123456.com/s/abc1-DEF2", Service::None, ""},
      {"https://wwi.lanzoux.com/iAbCd1234ef", Service::Lanzou, "iAbCd1234ef"},
      {"https://www.lanzouw.com/b0abcdefg", Service::Lanzou, "b0abcdefg"},
      {"https://lanzout.com/s/abcdef", Service::Lanzou, "abcdef"},
      {"https://www.ilanzou.com/s/abcdef", Service::None, ""},
      {"https://pan.xunlei.com/s/VNabcdefghijklmnop?pwd=ab12", Service::Xunlei, "VNabcdefghijklmnop"},
      {"https://mypikpak.com/s/VOabcdefghijkl", Service::PikPak, "VOabcdefghijkl"},
      {"https://yun.139.com/shareweb/#/w/i/2qidAbCd12", Service::Cmcc, "2qidAbCd12"},
      {"https://caiyun.139.com/m/i?2qidAbCd12", Service::Cmcc, "2qidAbCd12"},
      {"https://www.example.com/s/1AbCdEfGh", Service::None, ""},
      {"", Service::None, ""},
  };
  for (const Case& item : cases) {
    CAPTURE(item.link);
    const ShareLink share = ReadShareLink(item.link);
    CHECK(share.service == item.service);
    CHECK(share.shareId == item.id);
    CHECK(share.link == item.link);
  }
}

TEST_CASE("the code comes from the link, else from the title, else from the snippet, in the service's shape") {
  struct Case {
    const char* link;
    const char* title;
    const char* snippet;
    const char* code;
  };
  const Case cases[] = {
      {"https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12", "", "", "ab12"},
      {"https://pan.baidu.com/share/init?surl=AbCdEfGh&pwd=ab12", "", "", "ab12"},
      {"https://115.com/s/sw3abcd1234#password=x1y2", "", "", "x1y2"},
      {"https://115.com/s/sw3abcd1234?password=x1y2&", "", "", "x1y2"},
      {"https://pan.quark.cn/s/0123456789ab?passcode=Qq12", "", "", "Qq12"},
      {"https://pan.quark.cn/s/0123456789ab#/list/share?pwd=Zz99", "", "", "Zz99"},
      {"https://wwi.lanzoux.com/iAbCd1234ef?p=abc", "", "", "abc"},
      // The link's code wins over the texts'.
      {"https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12", "电影 提取码: zz99", "", "ab12"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "电影 提取码: zz99", "密码 yy88", "zz99"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "电影合集", "链接: https://pan.baidu.com/s/1AbCdEfGh 提取码：wx3k 复制这段内容", "wx3k"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "电影 密码:abcd", "", "abcd"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "电影 访问码　 abcd", "", "abcd"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "电影 PWD=Ab3d", "", "Ab3d"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "提取码【k9m2】", "", "k9m2"},
      {"https://cloud.189.cn/t/AbCdEf12", "", "https://cloud.189.cn/t/AbCdEf12（访问码：x7y8）", "x7y8"},
      // Codes of the wrong length or alphabet are not codes of that service.
      {"https://pan.baidu.com/s/1AbCdEfGh", "提取码: abcdef", "", ""},
      {"https://pan.baidu.com/s/1AbCdEfGh", "提取码: 中文字", "", ""},
      {"https://pan.baidu.com/s/1AbCdEfGh", "passwd: abcd", "", ""},
      {"https://wwi.lanzoux.com/iAbCd1234ef", "密码:abcdef", "", "abcdef"},
      {"https://wwi.lanzoux.com/iAbCd1234ef", "密码:ab", "", ""},
      // The first code in the text that fits.
      {"https://pan.baidu.com/s/1AbCdEfGh", "密码: toolongcode 提取码: ab12", "", "ab12"},
      {"https://pan.baidu.com/s/1AbCdEfGh", "无码", "", ""},
      // A link of no known service looks for no code.
      {"https://www.example.com/a", "提取码: ab12", "", ""},
  };
  for (const Case& item : cases) {
    CAPTURE(item.link);
    CAPTURE(item.title);
    CHECK(ReadShareLink(item.link, item.title, item.snippet).code == item.code);
  }
}

TEST_CASE("a link with its code reads as the service accepts it") {
  struct Case {
    const char* link;
    const char* title;
    const char* pasted;
  };
  const Case cases[] = {
      {"https://pan.baidu.com/s/1AbCdEfGh", "提取码: ab12", "https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12"},
      {"https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12", "", "https://pan.baidu.com/s/1AbCdEfGh?pwd=ab12"},
      {"https://pan.quark.cn/s/0123456789ab#/list/share", "提取码: Qq12",
       "https://pan.quark.cn/s/0123456789ab?pwd=Qq12#/list/share"},
      {"https://www.123pan.com/s/abc1-DEF2?from=x", "提取码: ab12", "https://www.123pan.com/s/abc1-DEF2?from=x&pwd=ab12"},
      {"https://115.com/s/sw3abcd1234", "访问码：x1y2", "https://115.com/s/sw3abcd1234?password=x1y2"},
      {"https://www.alipan.com/s/AbCdEfGhIjK", "提取码: 8k2m", "https://www.alipan.com/s/AbCdEfGhIjK 提取码: 8k2m"},
      {"https://cloud.189.cn/t/AbCdEf12", "访问码：x7y8", "https://cloud.189.cn/t/AbCdEf12 提取码: x7y8"},
      {"https://wwi.lanzoux.com/iAbCd1234ef", "密码:abc", "https://wwi.lanzoux.com/iAbCd1234ef 提取码: abc"},
      {"https://www.alipan.com/s/AbCdEfGhIjK", "", "https://www.alipan.com/s/AbCdEfGhIjK"},
      {"https://www.example.com/a", "提取码: ab12", "https://www.example.com/a"},
  };
  for (const Case& item : cases) {
    CAPTURE(item.link);
    CHECK(links::LinkWithCode(ReadShareLink(item.link, item.title)) == item.pasted);
  }
}

TEST_CASE("service names read both ways") {
  for (const Service service : {Service::Baidu, Service::Quark, Service::Uc, Service::Aliyun, Service::Tianyi,
                                Service::Pan115, Service::Pan123, Service::Lanzou, Service::Xunlei, Service::PikPak,
                                Service::Cmcc}) {
    CAPTURE(static_cast<int>(service));
    CHECK_FALSE(links::ServiceName(service).empty());
    CHECK(links::ServiceNamed(links::ServiceName(service)) == service);
  }
  CHECK(links::ServiceName(Service::Baidu) == "百度网盘");
  CHECK(links::ServiceName(Service::Lanzou) == "蓝奏云");
  CHECK(links::ServiceName(Service::None).empty());
  CHECK(links::ServiceNamed("") == Service::None);
}
