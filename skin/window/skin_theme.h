#pragma once
// The skin's process-wide settings and theme values. GUI thread only.
#include <windows.h>

#include <vector>

#include "skin/window/theme_picture.h"

namespace skin {

using AppDeactivatedHandler = void (*)();

struct SkinTheme {
  ULONG_PTR gdiplusToken = 0;
  HICON windowIcon = nullptr;   // drawn 17 x 17 in every caption
  int firstSizePending = 1;     // the first WM_SIZE of the process forces no recomposition
  int skinControls = 1;         // 0 switches every control skin off
  int controlWashAlpha = 160;   // alpha of the white wash under edit boxes, lists, headers
  int controlWashTranslucent = 0;
  int trackbarOption = 1;
  int listFocusFrame = 1;
  COLORREF accentColour = 0xDDCA22;  // hover and focus effects
  COLORREF themeColour = 0;          // under the background picture
  std::vector<unsigned char> themeImage;  // the encoded background picture
  ThemePicture decodedThemeImage;       // themeImage decoded; released before GDI+ shuts down
  int themeMode = 0;                 // how the picture is placed
  int frameBorder = 3;
  int hotCaptionButton = 0;          // the caption button last found under the mouse
  // Runs when the application is deactivated (the program trims its working set).
  AppDeactivatedHandler appDeactivated = nullptr;
};

SkinTheme& Theme();

}  // namespace skin
