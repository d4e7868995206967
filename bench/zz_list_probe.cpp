// temporary experiment, not committed
#include <windows.h>
#include <commctrl.h>
#include <cstdio>
#include <string>
#include <vector>
#include "tests/app/main_window_fixture.h"
#include "ui/list_view.h"

// Converts the counter to milliseconds in floating point, multiplying before dividing so fractions
// survive: a count of 25,000,000 at a frequency of 10,000,000 gives 2500.0.
static double NowMs() {
  LARGE_INTEGER f, c; QueryPerformanceFrequency(&f); QueryPerformanceCounter(&c);
  return 1000.0 * c.QuadPart / f.QuadPart;
}

int main() {
  apptest::MainWindowFixture fixture;
  HWND list = fixture.Control("超级列表框1");
  std::string title = "电影资源合集 第1234部 pan.baidu.com";
  std::string link = "http://www.example.com/link?url=pan.baidu.com-Qm9vZGxlIGZpbGUg1234";
  // Empties the list, then adds 96 batches of 50 rows, 4800 in all, summing three phases
  // separately: inserting, repainting and pumping messages. Mode 0 matches none of the tests
  // below, so its painting is left to the pump.
  auto run = [&](const char* name, int mode) {
    ui::ListDeleteAllRows(list);
    testsupport::PumpPendingMessages();
    double insertOnly = 0, repaint = 0, pump = 0;
    const double start = NowMs();
    for (int b = 0; b < 96; ++b) {
      double t0 = NowMs();
      ui::ListPauseRedraw(list);
      for (int r = 0; r < 50; ++r) {
          std::string n = std::to_string(b * 50 + r);
          // INT_MAX lies past the last row, so the list appends; the message returns the real
          // index, which the two cell calls need.
          LVITEMA item{}; item.mask = LVIF_TEXT; item.iItem = INT_MAX; item.pszText = n.data();
          int row = (int)SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
          ui::ListSetCell(list, row, 1, title);
          ui::ListSetCell(list, row, 2, link);
      }
      double t1 = NowMs();
      SendMessageA(list, WM_SETREDRAW, TRUE, 0);
      if (mode == 1) RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
      if (mode == 2) UpdateWindow(list);
      // Validating drops the pending update region, leaving the pump no client area to repaint for
      // this batch.
      if (mode == 3) { ValidateRect(list, nullptr); }
      if (mode == 4) { ValidateRect(list, nullptr); RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE); }
      double t2 = NowMs();
      testsupport::PumpPendingMessages();
      double t3 = NowMs();
      insertOnly += t1 - t0; repaint += t2 - t1; pump += t3 - t2;
    }
    std::printf("%-40s total %8.1f  insert %8.1f  repaint %8.1f pump %8.1f\n", name, NowMs() - start, insertOnly, repaint, pump);
  };
  // Each mode runs twice, so one-off costs of the first pass show up as a difference between the
  // two.
  for (int rep = 0; rep < 2; ++rep) {
    run("redraw on + RedrawWindow all", 1);
    run("redraw on + UpdateWindow", 2);
    run("redraw on + validate", 3);
    run("redraw on + validate + frame", 4);
    run("redraw on, paint in loop", 0);
  }
  return 0;
}
