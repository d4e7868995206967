#pragma once
// Turning a top-level window without system frame and caption into a skinned window.
#include <windows.h>

namespace skin {

struct SkinWindowOptions {
  // 0: the window cannot be resized by dragging its edges (the skin offers no edge
  // resizing in any case).
  bool resizable = true;
};

// Builds the window's record with its caption buttons, hands its child controls to the
// control skins and subclasses it. A window skinned already is left as it is. Nothing
// is drawn until the window is shown.
void SkinWindow(HWND window, const SkinWindowOptions& options = {});

// Each control kind's entry point takes over the direct children of its kind of the
// skinned window `index`; static texts too when `staticExtraWidth` is given (their
// widening), as in message boxes.
void HandChildrenToControlSkins(int index, HWND window, int staticExtraWidth = -1);
// Places the caption buttons of record `index` for the current client width.
void LayoutCaptionButtons(int index);
// Performs the action of caption button `button` (1-based) of record `index`.
void ClickCaptionButton(int index, int button);

}  // namespace skin
