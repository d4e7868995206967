#pragma once
// The window that edits the extra hosts ("url.txt"), shown modally when 其他 is
// ticked.
#include <string>

#include "app/file_path.h"
#include "app/form.h"

namespace app {

class OtherSitesWindow {
 public:
  // `otherSitesText` is the program's text of extra hosts; it changes only when the
  // user confirms.
  OtherSitesWindow(std::string& otherSitesText, FilePath urlFilePath);
  OtherSitesWindow(const OtherSitesWindow&) = delete;
  OtherSitesWindow& operator=(const OtherSitesWindow&) = delete;

  void ShowModal() { form_.ShowModal(); }
  // For tests that drive the window without a modal loop of their own.
  bool Create() { return form_.Create(); }
  HWND Window() const { return form_.Window(); }
  HWND Control(std::string_view name) const { return form_.Control(name); }

  // 确定: refuses an empty text and one ending in ";", else keeps and saves it.
  void ConfirmOtherSites();
  // 常用网盘: adds the common share hosts the text does not hold yet.
  void AddCommonShareHosts();

 private:
  void ShowHelp();

  std::string& otherSitesText_;
  FilePath urlFilePath_;
  Form form_;
};

// The help box's text, with the two example hosts.
std::string OtherSitesHelpText();

}  // namespace app
