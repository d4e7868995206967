#pragma once
// The handlers SkinnedWindowProc routes messages to, one file per group.
#include <windows.h>

#include "skin/window/skin_window_entry.h"

namespace skin {

struct WindowMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Hands the message to the procedure the skin replaced.
LRESULT PassOn(const WindowMessage& m);

// Painting (window_painting.cpp).
LRESULT OnPaint(SkinWindowEntry& entry, int index, const WindowMessage& m);
LRESULT OnEraseBackground(SkinWindowEntry& entry, const WindowMessage& m);
// Children that draw their parent's picture under themselves get the window image.
LRESULT OnPrintClient(SkinWindowEntry& entry, const WindowMessage& m);
void OnShowWindow(SkinWindowEntry& entry, int index, bool show);

// Caption buttons and dragging (caption_mouse.cpp).
void OnMouseMove(SkinWindowEntry& entry, int index, LPARAM lParam);
void OnFadeTimer(SkinWindowEntry& entry, int index);
void OnMouseLeave(SkinWindowEntry& entry, int index);
void OnLeftButtonDown(SkinWindowEntry& entry, int index, LPARAM lParam);
void OnLeftButtonUp(SkinWindowEntry& entry, int index);

// Maximizing (taskbar_size.cpp).
void OnGetMinMaxInfo(const SkinWindowEntry& entry, MINMAXINFO& info);
void OnWindowPosChanged(SkinWindowEntry& entry, int index);

// Control colours and notifications (control_messages.cpp).
LRESULT OnControlColour(const WindowMessage& m);
// The same for the controls of `window` inside a container.
LRESULT AnswerControlColour(SkinWindowEntry& window, const WindowMessage& m);
void OnCommand(const WindowMessage& m);
void OnNotify(const WindowMessage& m);

}  // namespace skin
