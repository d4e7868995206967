#pragma once
// What the skinned message-box tests share: the skin started with the program's
// photograph as its theme, real input sent to the boxes, and reads of their state.
#include <windows.h>

#include <string>

#include "resources/resource_ids.h"
#include "skin/window/message_box_hook.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_startup.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "tests/support/message_pump.h"
#include "tests/support/modal_box_driver.h"
#include "text/wide_text.h"

namespace skintest {

class BoxEnvironment {
 public:
  BoxEnvironment() {
    skin::Theme().themeImage = skin::LoadModuleResource(IDR_BACKGROUND_PHOTO);
    skin::Theme().themeColour = 0x507050;
  }
  // A plain ground of one colour, so that pixels can be predicted.
  void UsePlainTheme(COLORREF colour) {
    skin::Theme().themeImage.clear();
    skin::Theme().themeColour = colour;
  }

 private:
  skin::ScopedSkinStartup startup_;
};

inline int ShowBox(const char* text, UINT style, const char* title = "提示") {
  return skin::ShowSkinnedMessageBox(nullptr, text, style, title);
}

// Shows a skinned box and runs `whileShown` from its modal loop.
inline int RunSkinnedBox(const char* text, UINT style, const std::function<void(HWND)>& whileShown) {
  return testsupport::RunWithBox([&] { return ShowBox(text, style); }, whileShown);
}

// The same box as the system shows it, unskinned.
inline int RunSystemBox(const char* text, UINT style, const std::function<void(HWND)>& whileShown) {
  return testsupport::RunWithBox([&] { return MessageBoxExW(nullptr, text::WideFromGbk(text).c_str(), L"提示", style, 0); }, whileShown);
}

inline bool WaitForAlpha(HWND box, int alpha) {
  return testsupport::PumpUntil([&] { return testsupport::LayeredAlpha(box) == alpha; }, 3000);
}

inline RECT WindowRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

inline void SendMouse(DWORD flags, POINT screen = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &input, sizeof(input));
}

inline void MoveMouse(POINT screen) { SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen); }

// A real left click at a screen point: move there, press, release.
inline void ClickAt(POINT screen) {
  MoveMouse(screen);
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  SendMouse(MOUSEEVENTF_LEFTUP);
}

inline void PressKey(WORD key) {
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = key;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// The middle of the box's close button on screen.
inline POINT CloseButtonCentre(HWND box) {
  const RECT rect = WindowRectOf(box);
  return {rect.right - 18, rect.top + 12};
}

inline void ClickButton(HWND box, int id) { SendMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0); }

}  // namespace skintest
