// What a user waits for when using the results, in the real main window:
//
// 1. Export of 10,000 rows: every row read back from the list, made into CSV, written
//    beside the target and moved over it. Target: under 200 ms.
// 2. Copy of 4,800 rows (a full search: 24 services x 4 pages x 50 results): the rows
//    read back, made into one text and put on the clipboard in both formats. Target:
//    under 200 ms.
//
// Run it through tools/wine-run.sh (see search_bench.cpp for why).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/clipboard_text.h"
#include "bench/bench_clock.h"
#include "app/result_rows.h"
#include "tests/app/main_window_fixture.h"

namespace {

using bench::Median;
using bench::NowMs;

constexpr int kExportRows = 10000;
constexpr int kCopyRows = 4800;
constexpr int kRepetitions = 7;

// Rows shaped like a search's: Chinese titles with markup and commas, long links,
// a snippet of a few sentences.
void FillList(apptest::MainWindowFixture& fixture, int rows) {
  HWND list = fixture.Control("超级列表框1");
  ui::ListDeleteAllRows(list);
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i + 1);
    const search::RowDetailsId details = fixture.state.rowDetails.Add(
        {.snippet = "第" + n + "部高清完整版，提取码：abcd，链接永久有效。包含全部字幕, 画质 1080P \"原盘\"。"});
    const int row = ui::ListAppendRow(list, n, details);
    ui::ListSetCell(list, row, 1, "电影资源合集 第" + n + "部, <b>高清</b> \"完整版\" pan.example.com");
    ui::ListSetCell(list, row, 2, "http://www.example.com/link?url=pan.example.com-Qm9vZGxlIGZpbGUg" + n);
  }
}

void Report(const char* what, const std::vector<double>& times) {
  std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs (target < 200 ms)\n",
              what, Median(times), *std::min_element(times.begin(), times.end()),
              *std::max_element(times.begin(), times.end()), static_cast<int>(times.size()));
}

}  // namespace

int main() {
  std::string exportPath;
  apptest::MainWindowFixture fixture(
      std::nullopt, {.openLink = [](const std::string&) {}, .askExportPath = [&](HWND) { return exportPath; }});
  exportPath = fixture.directory.File("export.csv");
  HWND list = fixture.Control("超级列表框1");

  FillList(fixture, kExportRows);
  std::vector<double> exportTimes;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    const double start = NowMs();
    fixture.window->RunResultCommand(list, app::ResultCommand::ExportAll);
    exportTimes.push_back(NowMs() - start);
  }
  std::string written;
  app::ReadWholeFile(exportPath, written);
  std::printf("exported file: %zu bytes\n", written.size());
  Report("export of 10,000 rows", exportTimes);

  FillList(fixture, kCopyRows);
  std::vector<int> all(kCopyRows);
  for (int i = 0; i < kCopyRows; ++i) all[i] = i;
  std::vector<double> copyTimes;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    const double start = NowMs();
    const std::vector<app::ResultRow> rows = app::ReadResultRows(list, all, fixture.state.rowDetails);
    if (!app::PutTextOnClipboard(fixture.window->Window(),
                                 app::CopiedText(rows, app::CopiedPart::TitleAndLink))) {
      std::printf("the clipboard could not be written\n");
      return 1;
    }
    copyTimes.push_back(NowMs() - start);
  }
  Report("copy of 4,800 rows", copyTimes);
  return 0;
}
