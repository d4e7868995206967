#pragma once
#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

struct WindowClassArgs {
  const wchar_t* name;
  WNDPROC windowProc;
  UINT style = 0;
  int windowExtraBytes = 0;
  HBRUSH background = nullptr;
};

// Registers a window class of this module with the arrow cursor, once per process;
// true when the class exists afterwards.
bool RegisterWindowClassOnce(const WindowClassArgs& args);

// A window's class name (class names are ASCII), and whether it is `className`,
// compared without regard to case as the system compares class names.
std::wstring HwndClassName(HWND hwnd);
bool HwndHasClass(HWND hwnd, std::wstring_view className);

}  // namespace ui
