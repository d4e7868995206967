#pragma once
// The control gallery: one skinned window holding one of each control kind the skin
// takes over, in the states worth looking at. It is how a person looks at the skin.
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "ui/scoped_handles.h"

namespace gallery {

// The gallery's controls, for tests and benchmarks that read them back.
struct GalleryControls {
  HWND pushButton = nullptr;
  HWND disabledButton = nullptr;
  HWND checkedBox = nullptr;
  HWND uncheckedBox = nullptr;
  HWND disabledBox = nullptr;
  HWND firstRadio = nullptr;
  HWND secondRadio = nullptr;
  HWND editBox = nullptr;
  HWND dropDownCombo = nullptr;   // editable
  HWND dropDownList = nullptr;
  HWND simpleCombo = nullptr;
  HWND listView = nullptr;
  HWND toolbar = nullptr;
  HWND toolbarEdit = nullptr;     // a child of the toolbar
  HWND trackbar = nullptr;        // default style
  HWND noTicksTrackbar = nullptr;
  HWND selectionTrackbar = nullptr;
  HWND verticalTrackbar = nullptr;
  HWND progressBar = nullptr;
  HWND offsetRangeProgressBar = nullptr;  // range 10..20
  HWND verticalProgressBar = nullptr;
  HWND upDown = nullptr;          // vertical, 17 x 30, on its own
  HWND buddyEdit = nullptr;
  HWND buddyUpDown = nullptr;
  HWND horizontalUpDown = nullptr;
};

// Toolbar buttons, in order; the command identifiers are 101 and up.
enum GalleryToolbarButton : int {
  kToolNew = 0,        // a plain button
  kToolLock = 1,       // a checked check button
  kToolFirstSeparator = 2,
  kToolSave = 3,       // disabled
  kToolOpen = 4,       // a drop-down button
  kToolExport = 5,     // a disabled drop-down button
  kToolMore = 6,       // a whole drop-down button, indeterminate
  kToolEditPlace = 7,  // the separator under the child edit box
  kToolbarButtonCount = 8,
};

class ControlGallery {
 public:
  // Creates the window with every control, skins it (SkinStartup must have run) and
  // shows it at (x, y). `skinControls` 0 leaves the controls to paint themselves.
  static std::unique_ptr<ControlGallery> Create(int skinControls = 1, int x = 40, int y = 40);
  ~ControlGallery();
  ControlGallery(const ControlGallery&) = delete;
  ControlGallery& operator=(const ControlGallery&) = delete;

  HWND Window() const { return window_; }
  const GalleryControls& Controls() const { return controls_; }

  // Ends the message loop when the window is closed.
  void QuitOnClose() { quitOnClose_ = true; }

  // Brings the states only a user makes into view: the toolbar's first button hot, the
  // mouse over the lower half of the up-down control, the drop-down list open.
  void ShowInteractiveStates();

 private:
  ControlGallery() = default;
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void CreateToolbar();

  HWND window_ = nullptr;
  GalleryControls controls_;
  ui::UniqueFont font_;
  ui::UniqueImageList toolbarImages_;  // goes after the window, when the toolbar is gone
  bool quitOnClose_ = false;
};

}  // namespace gallery
