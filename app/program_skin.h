#pragma once
// The program's look: the skin started for the process, and the calls each window's
// created handler makes to skin itself.
#include <windows.h>

#include "skin/window/skin_startup.h"

namespace app {

// The skin's start-up (GDI+, caption icon, defaults; working-set trimming whenever the
// application is deactivated) for as long as it lives; GDI+ is shut down when it goes.
class ProgramSkin : public skin::ScopedSkinStartup {
 public:
  ProgramSkin();
};

// Runs when the application is deactivated.
void OnApplicationDeactivated();

// Theme (the embedded photograph, accent 0xFF8800, stretched), control-skin options,
// skinning and the pulse-and-fade close effect, in that order.
void SkinProgramWindow(HWND window);

}  // namespace app
