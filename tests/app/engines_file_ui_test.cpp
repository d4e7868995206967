// engines.ini as the main window reads and writes it: when a choice is written, a
// file that cannot be read, and the problems box of a file with many faults.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/engines_file.h"
#include "app/whole_file.h"
#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/text_encoding.h"
#include "text/wide_text.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/message_pump.h"
#include "ui/scoped_handles.h"

namespace {

std::string Utf8(const std::string& gbk) { return search::GbkToUtf8(gbk); }

std::string ProfileSection(const std::string& name) {
  return "[engine " + name + "]\n"
         "address = http://{site}/s?wd={keyword}&pn={offset}\n"
         "result = <a href=\"([^\"]+)\">([^<]+)</a>\n";
}

// The user's file: three profiles of their own, none chosen yet.
std::string UsersFile() {
  return "; my engines\n" + Utf8(ProfileSection("本地一") + ProfileSection("本地二") + ProfileSection("本地三"));
}

std::string FileText(const std::string& path) {
  std::string text;
  app::ReadWholeFile(path, text);
  return text;
}

// Which file the path names: a whole-file write puts a new file in the old one's place.
std::optional<ULONGLONG> FileIdentity(const std::string& path) {
  const ui::UniqueHandle file(CreateFileW(text::WideFromGbk(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file || !GetFileInformationByHandle(file.Get(), &info)) return std::nullopt;
  return (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

struct EnginesFileFixture {
  explicit EnginesFileFixture(std::optional<std::string> fileUtf8 = UsersFile())
      : window(std::nullopt, apptest::QuietSeams(), {std::move(fileUtf8), std::nullopt}) {
    testsupport::PumpFor(100);
  }
  HWND EngineList() const { return window.Control("组合框1"); }
  std::string Text() const { return FileText(window.enginesFile); }
  // A key reaching the focused control the way the program's message loop delivers it.
  void PressKey(WPARAM key) {
    MSG msg{GetFocus(), WM_KEYDOWN, key, 1, GetTickCount(), {}};
    if (!IsDialogMessageW(window.window->Window(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    testsupport::PumpPendingMessages();
  }
  // Puts the choice on the engine before `name` in the list, as a start for arrow keys.
  void ChooseBefore(const std::string& name) {
    const std::wstring wideName = text::WideFromGbk(name);
    const int index = static_cast<int>(SendMessageW(EngineList(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(wideName.c_str())));
    REQUIRE(index > 0);
    SendMessageA(EngineList(), CB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
  }

  testsupport::MessageBoxWatcher boxes;  // made before the window, ended after it
  apptest::MainWindowFixture window;
};

}  // namespace

TEST_CASE("the engine choice is written once, when it ends, not at every arrow key") {
  struct Ending {
    const char* name;
    bool dropped;  // the arrow keys go to the dropped list
    std::function<void(EnginesFileFixture&)> end;
  };
  const std::vector<Ending> endings = {
      {"the focus leaves the list", false,
       [](EnginesFileFixture& f) { SetFocus(f.window.Control("编辑框1")); }},
      {"the dropped list closes on Enter", true, [](EnginesFileFixture& f) { f.PressKey(VK_RETURN); }},
      {"the dropped list is closed", true,
       [](EnginesFileFixture& f) { SendMessageA(f.EngineList(), CB_SHOWDROPDOWN, FALSE, 0); }},
      {"a search starts with it", false,
       [](EnginesFileFixture& f) {
         f.window.SetText("编辑框1", "电影");  // no service ticked: nothing is asked
         f.window.window->StartSearch();
       }},
      {"the window closes", false, [](EnginesFileFixture& f) { f.window.window.reset(); }},
  };
  for (const Ending& ending : endings) {
    CAPTURE(ending.name);
    EnginesFileFixture fixture;
    const std::string path = fixture.window.enginesFile;
    const std::optional<ULONGLONG> before = FileIdentity(path);
    REQUIRE(before.has_value());

    SetFocus(fixture.EngineList());
    fixture.ChooseBefore("本地一");
    if (ending.dropped) SendMessageA(fixture.EngineList(), CB_SHOWDROPDOWN, TRUE, 0);
    for (const char* passed : {"本地一", "本地二", "本地三"}) {
      CAPTURE(passed);
      fixture.PressKey(VK_DOWN);
      CHECK(apptest::ComboSelectedText(fixture.EngineList()) == passed);
      // The next search takes what the list shows; the file is not touched yet.
      CHECK(fixture.window.state.engine->name == passed);
      CHECK(FileIdentity(path) == before);
      CHECK(fixture.Text() == UsersFile());
    }
    ending.end(fixture);
    testsupport::PumpPendingMessages();
    CHECK(fixture.Text() == search::WithCurrentEngine(UsersFile(), "本地三"));
    const std::optional<ULONGLONG> written = FileIdentity(path);
    CHECK(written != before);

    // A choice that ends where it began writes nothing.
    if (!fixture.window.window) continue;
    SetFocus(fixture.EngineList());
    SetFocus(fixture.window.Control("编辑框1"));
    testsupport::PumpPendingMessages();
    CHECK(FileIdentity(path) == written);
  }
}

namespace {

// The first `count` bytes of a file and its size, without reading all of it.
struct FileHead {
  std::string bytes;
  ULONGLONG size = 0;
  bool operator==(const FileHead&) const = default;
};
FileHead HeadOf(const std::string& path, DWORD count) {
  FileHead head;
  const ui::UniqueHandle file(CreateFileW(text::WideFromGbk(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return head;
  LARGE_INTEGER size{};
  GetFileSizeEx(file.Get(), &size);
  head.size = static_cast<ULONGLONG>(size.QuadPart);
  head.bytes.assign(count, '\0');
  DWORD read = 0;
  ReadFile(file.Get(), head.bytes.data(), count, &read, nullptr);
  head.bytes.resize(read);
  return head;
}

// The user's file grown past what the program reads (a gigabyte), at no cost on
// disk: the end is set far out and the space between left empty.
void GrowPastReadable(const std::string& path) {
  const ui::UniqueHandle file(CreateFileW(text::WideFromGbk(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  REQUIRE(file);
  DWORD ignored = 0;
  DeviceIoControl(file.Get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER end{};
  end.QuadPart = (1LL << 30) + 1;
  REQUIRE(SetFilePointerEx(file.Get(), end, nullptr, FILE_BEGIN));
  REQUIRE(SetEndOfFile(file.Get()));
}

}  // namespace

TEST_CASE("an engines.ini that exists but cannot be read is never written over, and the user is told") {
  struct Case {
    const char* name;
    bool heldByAnother;  // else: too large to read
  };
  for (const Case& c : {Case{"held by a program that lets no one read it", true},
                        Case{"too large to read", false}}) {
    CAPTURE(c.name);
    testsupport::TempDirectory directory;
    const std::string path = directory.File("engines.ini");
    REQUIRE(app::WriteWholeFile(path, UsersFile()));
    if (!c.heldByAnother) GrowPastReadable(path);
    const FileHead before = HeadOf(path, 4096);
    const std::optional<ULONGLONG> identity = FileIdentity(path);
    {
      // It lets the file be replaced, though: a write over it would succeed where the
      // platform allows it.
      const ui::UniqueHandle holder(c.heldByAnother ? CreateFileW(text::WideFromGbk(path).c_str(), GENERIC_READ, FILE_SHARE_DELETE,
                                                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                                    : INVALID_HANDLE_VALUE);
      std::string unread;
      REQUIRE_FALSE(app::ReadWholeFile(path, unread));

      testsupport::MessageBoxWatcher boxes;
      apptest::MainWindowFixture fixture(std::nullopt, apptest::QuietSeams(), {std::nullopt, path});
      testsupport::PumpUntil([&] { return !boxes.Seen().empty(); }, 3000);
      testsupport::PumpFor(200);
      const std::vector<testsupport::SeenMessageBox> seen = boxes.Seen();
      CHECK(seen.size() == 1);
      if (!seen.empty()) {
        CHECK(seen[0].skinned);
        CHECK(seen[0].text.rfind("无法读取 " + path + "：", 0) == 0);
        CHECK(seen[0].text.find("不会被改写") != std::string::npos);
      }
      // The built-ins serve meanwhile.
      HWND list = fixture.Control("组合框1");
      CHECK(SendMessageA(list, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(search::BuiltInEngineProfiles().size()));

      // Choosing an engine, and closing the window, write nothing over the user's file.
      SetFocus(list);
      SendMessageA(list, CB_SETCURSEL, 0, 0);
      MSG down{list, WM_KEYDOWN, VK_DOWN, 1, GetTickCount(), {}};
      if (!IsDialogMessageW(fixture.window->Window(), &down)) DispatchMessageW(&down);
      CHECK(apptest::ComboSelectedText(list) != apptest::ComboItemText(list, 0));
      SetFocus(fixture.Control("编辑框1"));
      testsupport::PumpPendingMessages();
      fixture.window.reset();
    }
    CHECK(FileIdentity(path) == identity);
    CHECK(HeadOf(path, 4096) == before);
  }
}

TEST_CASE("the problems message lists at most 20 problems and counts the rest") {
  struct Case {
    size_t problems;
    const char* more;  // null: no such line
  };
  for (const Case& c : {Case{1, nullptr}, Case{20, nullptr}, Case{21, "另有 1 处问题没有列出。"},
                        Case{300, "另有 280 处问题没有列出。"}}) {
    CAPTURE(c.problems);
    std::vector<search::ProfileProblem> problems;
    for (size_t i = 0; i < c.problems; ++i) problems.push_back({static_cast<int>(i + 1), "无法识别的行"});
    const std::string message = app::EngineProblemsMessage("engines.ini", problems);
    size_t lines = 0;
    for (size_t at = message.find("行："); at != std::string::npos; at = message.find("行：", at + 1)) ++lines;
    CHECK(lines == std::min<size_t>(c.problems, 20));
    CHECK((message.find("第 20 行") != std::string::npos) == (c.problems >= 20));
    CHECK(message.find("第 21 行") == std::string::npos);
    if (c.more) {
      CHECK(message.ends_with(c.more));
    } else {
      CHECK(message.find("另有") == std::string::npos);
    }
  }
}

TEST_CASE("a file with many faults shows one box of 20 of them and how many more") {
  std::string file = ProfileSection("好引擎");
  for (int i = 0; i < 25; ++i) file += "这一行不是键值\n";
  const search::EngineChoice read = search::ReadEngineProfiles(Utf8(file));
  REQUIRE(read.problems.size() == 25);
  EnginesFileFixture fixture(Utf8(file));
  testsupport::PumpUntil([&] { return !fixture.boxes.Seen().empty(); }, 3000);
  const std::vector<testsupport::SeenMessageBox> seen = fixture.boxes.Seen();
  REQUIRE(seen.size() == 1);
  CHECK(seen[0].text.find("第 " + std::to_string(read.problems[19].line) + " 行") != std::string::npos);
  CHECK(seen[0].text.find("第 " + std::to_string(read.problems[20].line) + " 行") == std::string::npos);
  CHECK(seen[0].text.ends_with("另有 5 处问题没有列出。"));
}
