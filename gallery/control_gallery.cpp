// The control gallery: a window with one of each skinned control kind, for looking at
// the skin. Built with the program, not part of it.
#include <windows.h>

#include "gallery/gallery_window.h"
#include "skin/window/skin_startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  skin::ScopedSkinStartup skinStartup;
  std::unique_ptr<gallery::ControlGallery> gallery = gallery::ControlGallery::Create();
  if (!gallery) return 1;
  gallery->QuitOnClose();
  gallery->ShowInteractiveStates();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
