#include "ui/window_class.h"

#include <cwctype>

namespace ui {

bool RegisterWindowClassOnce(const WindowClassArgs& args) {
  HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(module, args.name, &wc)) return true;
  wc.style = args.style;
  wc.lpfnWndProc = args.windowProc;
  wc.cbWndExtra = args.windowExtraBytes;
  wc.hInstance = module;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = args.background;
  wc.lpszClassName = args.name;
  return RegisterClassExW(&wc) != 0;
}

std::wstring HwndClassName(HWND hwnd) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(hwnd, name, 256);
  return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

bool HwndHasClass(HWND hwnd, std::wstring_view className) {
  const std::wstring name = HwndClassName(hwnd);
  if (name.size() != className.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (towlower(name[i]) != towlower(className[i])) return false;
  return true;
}

}  // namespace ui
