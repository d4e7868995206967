#pragma once
// Combo boxes: a translucent white face, a frame that turns to the accent colour while
// the box is hot or focused, a rounded drop-down button with an arrow and, for a
// drop-down list, the selected text. The edit field of an editable combo box is skinned
// as an edit box on a translucent brush made here.
#include <windows.h>

#include "ui/scoped_handles.h"

namespace skin {

// Takes over every combo box among `parent`'s direct children (not the edit field
// inside, which SkinEditBoxes takes over as an edit box). Run by SkinEditBoxes after
// its edit boxes; nothing happens while skinControls is 0.
void SkinComboBoxes(int windowIndex, HWND parent);

LRESULT CALLBACK ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Which parts of the combo box's picture reach the screen.
enum class ComboParts { kWhole, kFrameAndButton };

// Repaints the combo box. `focus` < 0 takes the entry's focus flag.
void PaintComboBox(HWND combo, bool hot, int focus = -1, ComboParts parts = ComboParts::kWhole);

// Where a W x H drop-down list draws its selected text (x, y, width, height).
struct ComboTextRect {
  float x, y, width, height;
};
ComboTextRect ComboBoxTextRect(int width, int height);

// A W x H bitmap of an edit box's client area holding the window's picture under it
// with the translucent white face laid over it.
ui::UniqueBitmap MakeEditBackgroundBitmap(HWND edit);

}  // namespace skin
