#pragma once
// Restyling a system message box ("#32770") as a skinned window: its record, rounded
// region, close button, transparent start and window procedure.
#include <windows.h>

#include <string>

namespace skin {

inline constexpr int kMessageBoxExtraWidth = 6;
inline constexpr int kMessageBoxCornerSize = 5;
inline constexpr int kMessageBoxCaptionHeight = 25;
// The close button's place: width - 36 from the left, 36 x 22.
inline constexpr int kMessageBoxCloseOffset = 36;
inline constexpr int kMessageBoxCloseHeight = 22;

// Registers `dialog` in the window table and restyles it; a dialog that has a record
// already is left alone.
void SkinMessageBoxDialog(HWND dialog);
// Places the close button of record `index` against its window's current width.
void LayoutMessageBoxCloseButton(int index);
// Gives `window` the box's rounded region for its current size.
void SetMessageBoxRegion(HWND window);

std::wstring ClassNameOf(HWND window);

}  // namespace skin
