#include "app/other_sites_window.h"

#include "app/common_share_hosts.h"
#include "app/message_box.h"
#include "app/program_skin.h"
#include "app/whole_file.h"
#include "search/site_catalogue.h"
#include "ui/control_state.h"

namespace app {
namespace {

using enum ControlKind;

FormSpec OtherSitesFormSpec() {
  FormSpec spec{"设置-其他网盘", 50, 50, 381, 236, false, false, {}};
  spec.controls = {
      {"编辑框1", MultiLineEdit, "", 6, 34, 368, 168},
      {"按钮2", Button, "帮助", 183, 208, 60, 24},
      {"按钮3", Button, "取消", 249, 208, 60, 24},
      {"按钮1", Button, "确定", 314, 208, 60, 24},
      // Left of 帮助, where the button row is free; first in the row for Tab.
      {"按钮4", Button, "常用网盘", 6, 208, 72, 24, true, true, 0, /*tabAfter=*/"编辑框1"},
  };
  return spec;
}

constexpr char kSecondExampleHost[] = "115.com";

}  // namespace

std::string OtherSitesHelpText() {
  const std::string host = search::SiteCatalogue()[0].host;
  // The last example joins two hosts with one semicolon and has none at the end, the form
  // ConfirmOtherSites accepts.
  return "只需写入网址 如：百度网盘的首页地址是：" + host + " 在编辑框里面就是" + "\r\n\r\n" + host +
         "\r\n\r\n" + "支持多个网址 每个网址之间请用英文分号隔开" + "\r\n\r\n" + "如：" + host + ";" +
         kSecondExampleHost;
}

OtherSitesWindow::OtherSitesWindow(std::string& otherSitesText, FilePath urlFilePath)
    : otherSitesText_(otherSitesText),
      urlFilePath_(std::move(urlFilePath)),
      form_(OtherSitesFormSpec()) {
  form_.OnCreated([this] {
    SkinProgramWindow(Window());
    ui::HwndSetText(Control("编辑框1"), otherSitesText_);
  });
  form_.OnClicked("按钮2", [this] { ShowHelp(); });
  form_.OnClicked("按钮3", [this] { form_.Close(); });
  form_.OnClicked("按钮1", [this] { ConfirmOtherSites(); });
  form_.OnClicked("按钮4", [this] { AddCommonShareHosts(); });
}

void OtherSitesWindow::AddCommonShareHosts() {
  HWND box = Control("编辑框1");
  ui::HwndSetText(box, WithCommonShareHosts(ui::HwndGetText(box)));
  // The caret after the last host, in view, where the user goes on typing.
  const int end = GetWindowTextLengthW(box);
  SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

void OtherSitesWindow::ShowHelp() {
  ShowSkinnedMessageBox(Window(), OtherSitesHelpText(), "帮助", MB_OK);
}

void OtherSitesWindow::ConfirmOtherSites() {
  const std::string hosts = ui::HwndGetText(Control("编辑框1"));
  if (hosts.empty()) {
    ShowSkinnedMessageBox(Window(), "请输入内容！", "提示", MB_OK);
    return;
  }
  if (hosts.back() == ';') {
    MessageBoxW(nullptr, L"请不用分号结尾！", L"信息：", MB_OK | MB_TASKMODAL);
    return;
  }
  otherSitesText_ = hosts;
  // A failed write is not reported: the new hosts are used until the program ends,
  // and the old file stays whole.
  WriteWholeFile(urlFilePath_, hosts);
  form_.Close();
}

}  // namespace app
