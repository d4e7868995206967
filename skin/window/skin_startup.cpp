/*
 * Starts and stops GDI+ around the skin's life and fills the shared theme with its defaults. The
 * token kept in the theme marks GDI+ as running.
 */
#include "skin/window/skin_startup.h"

#include "graphics/gdiplus_include.h"
#include "resources/resource_ids.h"

#include <utility>

namespace skin {

void SkinStartup(AppDeactivatedHandler onAppDeactivated) {
  SkinTheme& theme = Theme();
  // A failed start leaves the token at zero, so a later call tries again; a second call after
  // success only resets the settings below.
  if (theme.gdiplusToken == 0) {
    Gdiplus::GdiplusStartupInput input;  // version 1, background thread, external codecs
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) theme.gdiplusToken = token;
  }
  HMODULE module = GetModuleHandleW(nullptr);
  theme.windowIcon = LoadIconW(module, MAKEINTRESOURCEW(IDI_CAPTION_ICON));
  if (!theme.windowIcon) theme.windowIcon = LoadIconW(module, L"DEFAULT_ICON");
  theme.firstSizePending = 1;
  theme.skinControls = 1;
  theme.controlWashAlpha = 160;
  theme.accentColour = 0xDDCA22;
  theme.trackbarOption = 1;
  theme.listFocusFrame = 1;
  theme.appDeactivated = onAppDeactivated;
}

void ShutdownGdiplus(ULONG_PTR token) {
  // Taking the stored token also clears it, so a repeated call without an argument returns early.
  if (token == 0) token = std::exchange(Theme().gdiplusToken, 0);
  if (token == 0) return;
  Theme().decodedThemeImage.Release();
  Gdiplus::GdiplusShutdown(token);
}

}  // namespace skin
