/*
 * Looks a window class up by name and registers it for the running executable's module only when
 * that lookup finds none.
 */
#include "ui/window_class.h"

namespace ui {

bool RegisterWindowClassOnce(const WindowClassArgs& args) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  // A match by name suffices; the other arguments are then ignored.
  if (GetClassInfoExA(module, args.name, &wc)) return true;
  wc.style = args.style;
  wc.lpfnWndProc = args.windowProc;
  wc.cbWndExtra = args.windowExtraBytes;
  wc.hInstance = module;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = args.background;
  wc.lpszClassName = args.name;
  return RegisterClassExA(&wc) != 0;
}

}  // namespace ui
