#include <thread>

#include "app/common_share_hosts.h"
#include "app/other_sites_window.h"
#include "doctest.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_box_watcher.h"

using apptest::MainWindowFixture;

namespace {

// The other-sites window on its own, without a modal loop, over a private url.txt.
struct OtherSitesFixture {
  explicit OtherSitesFixture(std::string initial) : text(std::move(initial)) {
    window = std::make_unique<app::OtherSitesWindow>(text, directory.File("url.txt"));
    window->Create();
  }
  void Confirm(const std::string& typed) {
    ui::HwndSetText(window->Control("编辑框1"), typed);
    window->ConfirmOtherSites();
  }
  bool Open() const { return window->Window() != nullptr; }
  // The result of the read is ignored, so a url.txt that was never created comes back as empty
  // text. The refusal test counts on this.
  std::string UrlFile() const {
    std::string content;
    app::ReadWholeFile(directory.File("url.txt"), content);
    return content;
  }

  // Members are destroyed in reverse order, so the window goes first. It writes to text and to a
  // file in directory, and both must outlive it.
  testsupport::TempDirectory directory;
  std::string text;
  std::unique_ptr<app::OtherSitesWindow> window;
};

}  // namespace

TEST_CASE("the other-sites window shows the current hosts") {
  OtherSitesFixture fixture("a.example;b.example");
  CHECK(ui::HwndGetText(fixture.window->Control("编辑框1")) == "a.example;b.example");
  CHECK(ui::HwndGetWideText(fixture.window->Window()) == L"设置-其他网盘");
}

TEST_CASE("confirming saves the text exactly, line breaks and spaces included") {
  // Nothing is trimmed: three spaces count as content, and the line break that ends the last text
  // is kept.
  const char* texts[] = {"a.example;b.example", "   ", "a.example\r\nb.example", "a.example\r\n"};
  for (const char* typed : texts) {
    CAPTURE(typed);
    OtherSitesFixture fixture("old");
    fixture.Confirm(typed);
    CHECK(fixture.text == typed);
    CHECK(fixture.UrlFile() == typed);  // created: there was no url.txt before
    CHECK_FALSE(fixture.Open());
  }
}

TEST_CASE("an empty text and a trailing ';' are refused and the window stays") {
  struct Case { const char* typed; const char* title; const char* message; bool skinned; };
  const Case cases[] = {
      {"", "提示", "请输入内容！", true},
      {"a.example;", "信息：", "请不用分号结尾！", false},  // the one plain box
  };
  for (const Case& c : cases) {
    CAPTURE(c.typed);
    OtherSitesFixture fixture("old");
    // The watcher must exist before Confirm, because the box is raised and closed inside that
    // call.
    testsupport::MessageBoxWatcher watcher;
    fixture.Confirm(c.typed);
    REQUIRE(watcher.Seen().size() == 1);
    CHECK(watcher.Seen()[0].title == c.title);
    CHECK(watcher.Seen()[0].text == c.message);
    CHECK(watcher.Seen()[0].skinned == c.skinned);
    CHECK(fixture.text == "old");
    CHECK(fixture.UrlFile().empty());
    CHECK(fixture.Open());
  }
}

TEST_CASE("a url.txt that cannot be replaced stays whole, and the new hosts are used") {
  OtherSitesFixture fixture("old.example");
  const std::string path = fixture.directory.File("url.txt");
  app::WriteWholeFile(path, "old.example");
  {
    // Another program holds the file open and lets nobody replace it.
    ui::UniqueHandle held(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The handle shares reading but neither writing nor deletion, so UrlFile could still read the
    // file while a replacement fails. It closes at the end of this block, before the checks.
    REQUIRE(held);
    fixture.Confirm("new.example");
  }
  CHECK(fixture.text == "new.example");
  CHECK(fixture.UrlFile() == "old.example");
  CHECK_FALSE(fixture.Open());
  // No temporary file is left beside it.
  WIN32_FIND_DATAA entry;
  HANDLE search = FindFirstFileA((fixture.directory.Path() + "\\*.tmp").c_str(), &entry);
  CHECK(search == INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

TEST_CASE("ticking 其他 opens the window modally; cancelling keeps everything") {
  MainWindowFixture fixture(std::string("kept.example"));
  // The modal window runs its own loop on this thread: a second thread plays the user.
  std::atomic<bool> sawWindow{false};
  std::thread user([&] {
    HWND window = nullptr;
    for (int i = 0; i < 500 && !window; ++i, Sleep(10)) window = FindWindowW(nullptr, L"设置-其他网盘");
    if (!window) return;
    sawWindow = true;
    SendMessageA(GetDlgItem(window, 1000), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed.example"));
    PostMessageW(GetDlgItem(window, 1002), BM_CLICK, 0, 0);  // 取消
  });
  PostMessageW(fixture.Control("选择框1"), BM_CLICK, 0, 0);
  testsupport::PumpUntil([&] { return sawWindow && FindWindowW(nullptr, L"设置-其他网盘") == nullptr; });
  user.join();
  CHECK(sawWindow);
  CHECK(fixture.Ticked("选择框1"));
  CHECK(fixture.state.otherSitesText == "kept.example");
  std::string file;
  app::ReadWholeFile(fixture.UrlFile(), file);
  CHECK(file == "kept.example");
  CHECK(IsWindowEnabled(fixture.window->Window()));
  CHECK(GetActiveWindow() == fixture.window->Window());

  // Unticking does nothing more.
  PostMessageW(fixture.Control("选择框1"), BM_CLICK, 0, 0);
  testsupport::PumpFor(200);
  CHECK_FALSE(fixture.Ticked("选择框1"));
  CHECK(FindWindowW(nullptr, L"设置-其他网盘") == nullptr);
}

TEST_CASE("the help box names the example hosts") {
  const std::string help = app::OtherSitesHelpText();
  CHECK(help.rfind("只需写入网址 如：百度网盘的首页地址是：pan.baidu.com 在编辑框里面就是\r\n\r\npan.baidu.com\r\n\r\n", 0) == 0);
  CHECK(help.find("支持多个网址 每个网址之间请用英文分号隔开\r\n\r\n如：pan.baidu.com;") != std::string::npos);
}

TEST_CASE("the help box and the about box appear in the skin's look") {
  {
    OtherSitesFixture fixture("");
    testsupport::MessageBoxWatcher watcher;
    SendMessageW(fixture.window->Control("按钮2"), BM_CLICK, 0, 0);
    REQUIRE(watcher.Seen().size() == 1);
    CHECK(watcher.Seen()[0].title == "帮助");
    CHECK(watcher.Seen()[0].skinned);
  }
  {
    MainWindowFixture fixture;
    testsupport::MessageBoxWatcher watcher;
    SendMessageW(fixture.Control("按钮2"), BM_CLICK, 0, 0);
    REQUIRE(watcher.Seen().size() == 1);
    CHECK(watcher.Seen()[0].title == "关于作者");
    CHECK(watcher.Seen()[0].skinned);
  }
}

TEST_CASE("常用网盘 adds the common share hosts the text does not hold yet") {
  std::string all;
  for (std::string_view host : app::CommonShareHosts()) all += (all.empty() ? "" : ";") + std::string(host);
  const std::string allButFirst = all.substr(all.find(';') + 1);
  struct Case { const char* typed; std::string expected; };
  const Case cases[] = {
      {"", all},                                         // no ";" in front
      {"a.example", "a.example;" + all},
      {"a.example;", "a.example;" + all},                // no doubled ";"
      {"pan.quark.cn", "pan.quark.cn;" + allButFirst},   // held already
      {"x.example;\r\npan.quark.cn \r\n", "x.example;\r\npan.quark.cn \r\n;" + allButFirst},
      {"pan.quark.cn.example", "pan.quark.cn.example;" + all},  // another host
  };
  for (const Case& c : cases) {
    CAPTURE(c.typed);
    CHECK(app::WithCommonShareHosts(c.typed) == c.expected);
  }
  CHECK(app::WithCommonShareHosts(all) == all);
  CHECK(app::CommonShareHosts().size() == 14);
}

TEST_CASE("the 常用网盘 button fills the edit box without moving the window's controls") {
  OtherSitesFixture fixture("a.example");
  HWND window = fixture.window->Window();
  const char* names[] = {"编辑框1", "按钮2", "按钮3", "按钮1"};
  auto rects = [&] {
    std::vector<RECT> all;
    for (const char* name : names) all.push_back(apptest::RectInWindow(fixture.window->Control(name), window));
    return all;
  };
  const std::vector<RECT> before = rects();
  HWND button = fixture.window->Control("按钮4");
  REQUIRE(button != nullptr);
  CHECK(ui::HwndGetText(button) == "常用网盘");
  const RECT mine = apptest::RectInWindow(button, window);
  for (const RECT& r : before) {
    RECT both;
    CHECK_FALSE(IntersectRect(&both, &mine, &r));
  }
  // Tab goes from the edit box to it, then on to 帮助.
  CHECK(GetNextDlgTabItem(window, fixture.window->Control("编辑框1"), FALSE) == button);
  CHECK(GetNextDlgTabItem(window, button, FALSE) == fixture.window->Control("按钮2"));

  SendMessageW(button, BM_CLICK, 0, 0);
  CHECK(ui::HwndGetText(fixture.window->Control("编辑框1")) == app::WithCommonShareHosts("a.example"));
  const std::vector<RECT> after = rects();
  for (size_t i = 0; i < before.size(); ++i) {
    CAPTURE(names[i]);
    CHECK(EqualRect(&before[i], &after[i]));
  }
}

TEST_CASE("a text that 确定 refused is saved once 常用网盘 has added the hosts") {
  for (const char* initial : {"", "a.example;"}) {
    CAPTURE(initial);
    OtherSitesFixture fixture(initial);
    HWND button = fixture.window->Control("按钮4");
    SendMessageW(button, BM_CLICK, 0, 0);
    const std::string added = ui::HwndGetText(fixture.window->Control("编辑框1"));
    // A second press finds every host there.
    SendMessageW(button, BM_CLICK, 0, 0);
    CHECK(ui::HwndGetText(fixture.window->Control("编辑框1")) == added);

    testsupport::MessageBoxWatcher watcher;
    fixture.window->ConfirmOtherSites();
    CHECK(watcher.Seen().empty());
    CHECK_FALSE(fixture.Open());
    CHECK(fixture.text == added);
    CHECK(fixture.UrlFile() == added);
  }
}
