// The control skins' cost, each against a baseline measured in the same run.
//
// 1. 4,800 rows appended to a report list the size of the result list, skinned and
//    unskinned, in batches as the search sends them: 8 or 50 rows with the list's
//    redraw paused, then redraw back and one repaint. Target: skinned at most 1.3x
//    unskinned.
// 2. All 24 check boxes of the main window repainted in their hover look and back:
//    the time of one round.
// 3. Private bytes before and after 10,000 control repaints (check boxes, push button,
//    edit frame, list frame, header, overlay). Target: equal.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_memory.h"
#include "skin/controls/button_window_proc.h"
#include "skin/controls/edit_box_skin.h"
#include "skin/controls/header_skin.h"
#include "skin/controls/list_control_skin.h"
#include "skin/controls/scroll_bar_overlay.h"
#include "tests/skin/controls/skinned_window_fixture.h"
#include "ui/list_view.h"

namespace {

using skintest::SkinnedWindowFixture;

constexpr int kRows = 4800;
constexpr int kBatchSizes[] = {8, 50};
constexpr int kRounds = 3;
constexpr int kRepaints = 10000;

// The search's way of adding a page of rows: redraw paused, rows in, redraw back and
// the repaint the message loop makes once it is idle.
double AppendInBatches(HWND list, int rowsPerBatch) {
  ui::ListDeleteAllRows(list);
  testsupport::PumpPendingMessages();
  const double start = bench::NowMs();
  for (int first = 0; first < kRows; first += rowsPerBatch) {
    ui::ListPauseRedraw(list);
    for (int i = first; i < std::min(kRows, first + rowsPerBatch); ++i) {
      const int row = ui::ListAppendRow(list);
      ui::ListSetCell(list, row, 0, std::to_string(i + 1));
      ui::ListSetCell(list, row, 1, "电影 资源名称 第一部分 高清版本");
      ui::ListSetCell(list, row, 2, "http://pan.example.com/share/link?id=123456");
    }
    ui::ListResumeRedraw(list);
    UpdateWindow(list);
    testsupport::PumpPendingMessages();
  }
  return bench::NowMs() - start;
}

double Best(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void BenchRows(int rowsPerBatch) {
  SkinnedWindowFixture skinned;
  HWND skinnedList = skinned.AddReportList(8, 100, 673, 282);
  skinned.SkinAndShow();
  SkinnedWindowFixture plain;
  HWND plainList = plain.AddReportList(8, 100, 673, 282);
  ShowWindow(plain.window, SW_SHOW);
  plain.Settle();
  std::vector<double> skinnedTimes, plainTimes;
  for (int round = 0; round < kRounds; ++round) {
    ShowWindow(plain.window, SW_HIDE);
    SetWindowPos(skinned.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    skinnedTimes.push_back(AppendInBatches(skinnedList, rowsPerBatch));
    ShowWindow(skinned.window, SW_HIDE);
    SetWindowPos(plain.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    plainTimes.push_back(AppendInBatches(plainList, rowsPerBatch));
    std::printf("  round %d: skinned %.0f ms, unskinned %.0f ms, ratio %.2f\n", round + 1, skinnedTimes.back(),
                plainTimes.back(), skinnedTimes.back() / plainTimes.back());
  }
  std::printf("4,800 rows in batches of %d: skinned %.0f ms, unskinned %.0f ms (best of %d), ratio %.2f (target <= 1.3)\n",
              rowsPerBatch, Best(skinnedTimes), Best(plainTimes), kRounds, Best(skinnedTimes) / Best(plainTimes));
}

struct ControlsWindow : SkinnedWindowFixture {
  ControlsWindow() {
    for (int i = 0; i < 24; ++i)
      boxes.push_back(Add({"BUTTON", "百度网盘", BS_AUTOCHECKBOX, 0, 20 + (i % 6) * 80, 20 + (i / 6) * 24, 76, 16}));
    for (int i = 0; i < 24; i += 3) SendMessageW(boxes[i], BM_SETCHECK, BST_CHECKED, 0);
    button = Add({"BUTTON", "给我搜", BS_PUSHBUTTON, 0, 20, 130, 80, 28});
    edit = Add({"EDIT", "关键词", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 120, 130, 200, 24});
    list = AddReportList(20, 170, 440, 200);
    SkinAndShow();
    for (int i = 0; i < 100; ++i) ui::ListSetCell(list, ui::ListAppendRow(list), 0, std::to_string(i));
    Settle();
    header = reinterpret_cast<HWND>(SendMessageW(list, 0x101F /* LVM_GETHEADER */, 0, 0));
  }
  std::vector<HWND> boxes;
  HWND button, edit, list, header;
};

void BenchCheckBoxesAndMemory() {
  ControlsWindow window;
  std::vector<double> rounds;
  for (int round = 0; round < 20; ++round) {
    const double start = bench::NowMs();
    for (HWND box : window.boxes) skin::RepaintButtonState(box, 0, true);
    for (HWND box : window.boxes) skin::RepaintButtonState(box, 0, false);
    rounds.push_back(bench::NowMs() - start);
  }
  std::sort(rounds.begin(), rounds.end());
  std::printf("24 check boxes to hover and back (48 paints): best %.1f ms, median %.1f ms\n", rounds.front(),
              rounds[rounds.size() / 2]);

  auto repaint = [&](int i) {
    switch (i % 6) {
      case 0: skin::RepaintButtonState(window.boxes[i % 24], 0, (i / 6) % 2 != 0); break;
      case 1: skin::RepaintButtonState(window.button, 0, (i / 6) % 2 != 0); break;
      case 2: skin::PaintEditFrame(window.edit, 0, (i / 6) % 2); break;
      case 3: skin::PaintListFrame(window.list, (i / 6) % 2, 0); break;
      case 4: skin::PaintHeader(window.header); break;
      default: skin::PaintVerticalOverlay(window.list, (i / 6) % 2 ? skin::kPartThumb : skin::kPartNone); break;
    }
  };
  for (int i = 0; i < 600; ++i) repaint(i);  // settle the heaps
  testsupport::PumpPendingMessages();
  const SIZE_T before = bench::PrivateBytes();
  for (int i = 0; i < kRepaints; ++i) repaint(i);
  testsupport::PumpPendingMessages();
  const SIZE_T after = bench::PrivateBytes();
  const auto beforeKb = static_cast<long long>(before / 1024);
  const auto afterKb = static_cast<long long>(after / 1024);
  std::printf("private bytes before / after %d control repaints: %lld / %lld KB (difference %+lld KB)\n", kRepaints,
              beforeKb, afterKb, afterKb - beforeKb);
}

}  // namespace

int main() {
  skintest::SkinForTests();
  for (int rowsPerBatch : kBatchSizes) BenchRows(rowsPerBatch);
  BenchCheckBoxesAndMemory();
  return 0;
}
