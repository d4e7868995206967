#pragma once
// The record of one skinned top-level window (or skinned message box).
#include <windows.h>

#include <string>
#include <vector>

#include "skin/controls/button_skin_entry.h"
#include "skin/controls/combo_skin_entry.h"
#include "skin/controls/container_skin_entry.h"
#include "skin/controls/edit_skin_entry.h"
#include "skin/controls/header_skin_entry.h"
#include "skin/controls/list_skin_entry.h"
#include "skin/controls/progress_skin_entry.h"
#include "skin/controls/static_skin_entry.h"
#include "skin/controls/toolbar_skin_entry.h"
#include "skin/controls/trackbar_skin_entry.h"
#include "skin/controls/up_down_skin_entry.h"
#include "skin/window/caption_button.h"
#include "skin/window/memory_dc.h"
#include "ui/scoped_handles.h"

namespace skin {

// The brush (and the bitmap behind it) last handed out for one control's WM_CTLCOLOR*
// answer. The record is their only owner ("Kj_dxjb" and "Kj_wtjb" on the control
// only name them): they go when the control is destroyed (an editable combo box's
// field: when the box is), or with the record.
struct ControlColourObjects {
  HWND control = nullptr;
  ui::UniqueBrush brush;
  ui::UniqueBitmap bitmap;
};

enum CloseEffect : int { kCloseNone = 0, kCloseShrink = 1, kClosePulse = 2 };

// Coordinates are client pixels. Each control list starts with one blank entry that
// the first control of its kind fills; lists are 1-based through the "Hw_lbID"
// property (entry n is element n - 1).
struct SkinWindowEntry {
  HWND hwnd = nullptr;
  int imageShown = 0;
  int everHidden = 0;
  int closeEffect = 0;
  int moving = 0;
  int sizing = 0;
  int restoredFromIcon = 0;
  int eraseDone = 0;
  int active = 0;
  int captionHeight = 0;
  int hasMinimizeButton = 0;
  int hasMaximizeButton = 0;
  int hasCloseButton = 0;
  WNDPROC oldWndProc = nullptr;
  std::vector<CaptionButton> captionButtons;
  int buttonStripX = 0, buttonStripY = 0, buttonStripWidth = 0, buttonStripHeight = 0;
  int maximized = 0;
  int minimized = 0;
  int minTrackWidth = 0, minTrackHeight = 0;
  int maxTrackWidth = 0, maxTrackHeight = 0;
  COLORREF titleColour = 0;
  COLORREF titleHaloColour = 0;
  std::string titleFontName;
  int titleFontSize = 0;
  int titleBold = 0;
  int hotButton = 0;
  int hotClass = 0, hotIndex = 0, mouseIndex = 0;
  HWND hotParent = nullptr;
  std::vector<ButtonSkinEntry> buttonSkins{1};
  std::vector<EditSkinEntry> editSkins{1};
  std::vector<ListSkinEntry> listSkins{1};
  std::vector<TrackbarSkinEntry> trackbarSkins{1};
  std::vector<ProgressSkinEntry> progressSkins{1};
  std::vector<ComboSkinEntry> comboSkins{1};
  std::vector<UpDownSkinEntry> upDownSkins{1};
  std::vector<HeaderSkinEntry> headerSkins{1};
  std::vector<ToolbarSkinEntry> toolbarSkins{1};
  std::vector<StaticSkinEntry> staticSkins{1};
  std::vector<ContainerSkinEntry> containerSkins{1};
  int needsRedraw = 0;
  // The window image (background picture, frame, caption, caption buttons). Made on
  // the first composition and kept; each composition replaces its bitmap.
  MemoryDc backgroundDc;
  // The caption band of the window image without icon, title and buttons; remade by
  // every composition. Its bitmap and the one it held first are the record's
  // captionBandBitmap and captionBandOldBitmap.
  MemoryDc captionBandDc;
  // The window image with the controls' last images in it; owned by the memory-DC registry.
  HDC compositionDc = nullptr;
  int mouseInside = 0;
  FadeState fadeIn;
  FadeState fadeOut;
  int fadeTimerOn = 0;
  int closeButtonHot = 0;
  int imageWidth = 0, imageHeight = 0;
  // Counts the compositions of the window image: control pictures kept from an
  // earlier one are stale.
  int imageGeneration = 0;
  int correctingFullScreen = 0;  // inside the full-screen correction of WM_WINDOWPOSCHANGED
  std::vector<ControlColourObjects> controlColours;
  // A message box's text and buttons: the dialog font in 宋体 (see SkinMessageBoxDialog).
  ui::UniqueFont dialogFont;
};

}  // namespace skin
