#pragma once
// Toolbars: the window picture shows through the toolbar and every button is drawn in
// the accent colour: soft faces for hot, checked and pressed buttons, rounded outlines,
// engraved separators, the button's image (grey when disabled), a drop-down arrow and
// the text. The system toolbar keeps layout, hit testing, hot tracking and commands.
#include <windows.h>

#include <string>

namespace skin {

// Style bytes of a button, compared whole.
enum ToolbarButtonKind : int {
  kToolbarButton = 0,
  kToolbarSeparator = 1,
  kToolbarCheck = 2,
  kToolbarCheckGroup = 6,
  kToolbarDropDown = 8,
  kToolbarWholeDropDown = 0x80,
};

// What PaintToolbarButton reads of one button.
struct ToolbarButtonState {
  float x = 0, y = 0, width = 0, height = 0;  // TB_GETITEMRECT
  float clientWidth = 0;                      // right edge of the toolbar's client area
  int index = 0;
  int state = 0;  // fsState
  int kind = 0;   // fsStyle
  bool list = false;  // TBSTYLE_LIST
  bool hot = false;
  float iconWidth = 0, iconHeight = 0;  // 0 without an icon
  COLORREF textColour = 0;              // the toolbar's "Kj_Ztys"
};

enum class ToolbarFace { kNone, kPressed, kChecked, kHot };
enum class ToolbarGroove { kNone, kHorizontal, kVertical };
enum class ToolbarIcon { kNone, kNormal, kGreyed };

struct ToolbarPoint {
  float x = 0, y = 0;
};

// How one button looks. Nothing is drawn when `hidden`.
struct ToolbarButtonLook {
  bool hidden = false;
  ToolbarFace face = ToolbarFace::kNone;
  bool outline = false;
  bool divider = false;  // the line between a drop-down button and its arrow
  ToolbarGroove groove = ToolbarGroove::kNone;
  ToolbarPoint grooveFrom, grooveTo;  // the dark line; the light one lies one pixel below (right)
  ToolbarIcon icon = ToolbarIcon::kNone;
  ToolbarPoint iconAt;
  bool arrow = false;
  ToolbarPoint arrowAt;
  COLORREF textColour = 0;
  float textX = 0, textY = 0, textWidth = 0, textHeight = 0;
};

ToolbarButtonLook ToolbarButtonLayout(const ToolbarButtonState& button);

// The colour an icon pixel (COLORREF) takes in a greyed icon; 0 (left out) for black,
// white and grey pixels.
COLORREF GreyIconPixel(COLORREF colour, bool indeterminate);

void SkinToolbars(int windowIndex, HWND parent);
void RegisterToolbar(HWND toolbar);
LRESULT CALLBACK ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Repaints every button; only `changed` (client coordinates) reaches the screen when given.
void PaintToolbar(HWND toolbar, const RECT* changed = nullptr);
void PaintToolbarButton(HWND toolbar, int index, HDC dc, bool hot);
void DrawIconGreyed(HDC dc, int x, int y, HICON icon, int state);

}  // namespace skin
