#pragma once
// A report list with the result columns in a shown window of its own, for the list
// tests.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "doctest.h"
#include "tests/support/message_pump.h"
#include "ui/list_view.h"

namespace uitest {

inline constexpr int kListWidth = 400, kListHeight = 200;

// A report list with the result columns in a shown window of its own, every row of
// it painted.
class ReportList {
 public:
  ReportList() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_LISTVIEW_CLASSES;
    InitCommonControlsEx(&controls);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | WS_VISIBLE | LVS_REPORT, 40, 40, kListWidth,
                            kListHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    REQUIRE(list_);
    ui::ListAddColumn(list_, 0, {"序号", 60});
    ui::ListAddColumn(list_, 1, {"名称", 150});
    ui::ListAddColumn(list_, 2, {"地址", 150});
    Settle();
  }
  ~ReportList() { DestroyWindow(list_); }
  ReportList(const ReportList&) = delete;
  ReportList& operator=(const ReportList&) = delete;

  HWND Get() const { return list_; }

  void Append(int count) const {
    for (int i = 0; i < count; ++i) {
      const int row = ui::ListAppendRow(list_);
      ui::ListSetCell(list_, row, 0, std::to_string(row + 1));
      ui::ListSetCell(list_, row, 1, "资源名称");
      ui::ListSetCell(list_, row, 2, "http://pan.example/s/1");
    }
  }

  void Settle() const {
    UpdateWindow(list_);
    testsupport::PumpPendingMessages();
  }

  RECT Client() const {
    RECT client{};
    GetClientRect(list_, &client);
    return client;
  }

  int RowTop(int row) const {
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageW(list_, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
    return bounds.top;
  }

  HWND Header() const { return reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0)); }

  // What a window has left to repaint; empty when nothing.
  static RECT Waiting(HWND window) {
    RECT waiting{};
    if (!GetUpdateRect(window, &waiting, FALSE)) return RECT{};
    return waiting;
  }

 private:
  HWND list_ = nullptr;
};

inline bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

}  // namespace uitest
