#pragma once
// The skin's start-up and shutdown, run once by the program around its windows.
#include <windows.h>

#include "skin/window/skin_theme.h"

namespace skin {

// Starts GDI+, loads the caption icon of the program's module and sets the skin's
// defaults. `onAppDeactivated` runs whenever the application is deactivated.
void SkinStartup(AppDeactivatedHandler onAppDeactivated = nullptr);
// Drops the theme's decoded picture and shuts GDI+ down with the stored token
// (clearing it), or with `token` when given. Nothing happens for a zero token.
void ShutdownGdiplus(ULONG_PTR token = 0);

// SkinStartup for as long as it lives; GDI+ is shut down once, when it goes (after
// the message loop: window procedures never see WM_QUIT).
class ScopedSkinStartup {
 public:
  explicit ScopedSkinStartup(AppDeactivatedHandler onAppDeactivated = nullptr) {
    SkinStartup(onAppDeactivated);
  }
  ~ScopedSkinStartup() { ShutdownGdiplus(); }
  ScopedSkinStartup(const ScopedSkinStartup&) = delete;
  ScopedSkinStartup& operator=(const ScopedSkinStartup&) = delete;
};

}  // namespace skin
