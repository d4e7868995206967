#pragma once
// Turning a window into a layered window and showing an off-screen picture on it.
#include <windows.h>

#include <optional>

namespace skin {

void SetLayeredStyle(HWND window);
void ClearLayeredStyle(HWND window);

// What UpdateLayeredImage shows; every field left empty takes the window's own value
// (its rectangle, full opacity, its record's window image at (0, 0)).
struct LayeredImage {
  HDC sourceDc = nullptr;
  std::optional<int> alpha = {};
  std::optional<int> x = {}, y = {}, width = {}, height = {};
  int sourceX = 0, sourceY = 0;
};

void UpdateLayeredImage(HWND window, const LayeredImage& image = {});

}  // namespace skin
