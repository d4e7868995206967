#include <windows.h>

#include <memory>
#include <string>

#include "app/engines_file.h"
#include "app/main_window.h"
#include "app/program_skin.h"
#include "app/whole_file.h"
#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/text_encoding.h"
#include "tests/app/main_window_fixture.h"
#include "ui/list_view.h"

namespace {

// A folder whose name holds characters outside GBK, made the working directory
// while it lives (as when the program is started from it), then removed.
class UnicodeWorkingFolder {
 public:
  UnicodeWorkingFolder() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"下载·ダウンロード😀-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
    GetCurrentDirectoryW(MAX_PATH, previous_);
    made_ = SetCurrentDirectoryW(path_.c_str()) != FALSE;
  }
  ~UnicodeWorkingFolder() {
    SetCurrentDirectoryW(previous_);
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((path_ + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(File(entry.cFileName).c_str());
      } while (FindNextFileW(search, &entry));
      FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
  }
  UnicodeWorkingFolder(const UnicodeWorkingFolder&) = delete;
  UnicodeWorkingFolder& operator=(const UnicodeWorkingFolder&) = delete;

  bool Made() const { return made_; }
  std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
  wchar_t previous_[MAX_PATH] = {};
  bool made_ = false;
};

// The file's bytes, read with the system's own wide call; empty when it cannot be read.
std::string Bytes(const std::wstring& path) {
  ui::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {};
  std::string bytes(1 << 20, '\0');
  DWORD read = 0;
  ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

bool WriteBytes(const std::wstring& path, const std::string& bytes) {
  ui::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                    nullptr));
  DWORD written = 0;
  return file && WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

TEST_CASE("in a folder of any script url.txt and engines.ini are read and written there, and an export lands there") {
  UnicodeWorkingFolder folder;
  REQUIRE(folder.Made());
  // url.txt as a user keeps it: GBK.
  REQUIRE(WriteBytes(folder.File(L"url.txt"), "extra.example;网盘.example"));

  app::ProgramSkin skin;
  testsupport::FixtureSearchEngine engine;
  search::SearchState state;
  state.engineHost = engine.Host();
  const std::wstring exportTarget = folder.File(L"结果😀.csv");
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  // The program's own file names: relative, in the working directory.
  auto window = std::make_unique<app::MainWindow>(
      state, app::MainWindowOptions{.quitOnClose = false,
                                    .shutdownWaitMs = 5000,
                                    .resultSeams = {.openLink = [](const std::string&) {},
                                                    .askExportPath = [&](HWND) { return app::FilePath(exportTarget); }}});
  REQUIRE(window->Create());

  SUBCASE("url.txt is read whole and written back in GBK") {
    CHECK(state.otherSitesText == "extra.example;网盘.example");
    REQUIRE(app::WriteWholeFile(app::FilePath(L"url.txt"), "其他.example;pan.example"));
    CHECK(Bytes(folder.File(L"url.txt")) == "其他.example;pan.example");
  }
  SUBCASE("a missing engines.ini is written there, and the chosen engine is kept in it") {
    const std::string written = Bytes(folder.File(L"engines.ini"));
    CHECK(written == search::DefaultEnginesFileText());
    REQUIRE(app::SaveCurrentEngine(app::FilePath(L"engines.ini"), "必应"));
    CHECK(app::LoadEnginesFile(app::FilePath(L"engines.ini")).choice.current == "必应");
  }
  SUBCASE("the export is written to the target the dialog names, in UTF-8 with a byte-order mark") {
    HWND box = window->Control("编辑框1");
    ui::HwndSetText(box, "abc");
    ui::ButtonSetChecked(window->Control("选择框_百度"), true);
    window->StartSearch();
    REQUIRE(state.jobs.WaitPumping(20000));
    HWND list = window->Control("超级列表框1");
    REQUIRE(ui::ListRowCount(list) == 3);
    window->RunResultCommand(list, app::ResultCommand::ExportAll);
    const std::string csv = Bytes(exportTarget);
    CHECK(csv.rfind("\xEF\xBB\xBF", 0) == 0);
    CHECK(csv.find(search::GbkToUtf8("序号,名称,地址")) != std::string::npos);
    CHECK(csv.find(search::GbkToUtf8(ui::ListGetCell(list, 0, 1))) != std::string::npos);
  }
  window.reset();
  testsupport::PumpPendingMessages();
}
