#pragma once
#include <vector>

namespace skin {

struct CaptionRect {
  float x = 0, y = 0, width = 0, height = 0;
};

enum CaptionButtonKind : int { kCaptionClose = 0, kCaptionMaximize = 1, kCaptionMinimize = 2 };

// One caption button of a skinned window, numbered from 1 left to right.
struct CaptionButton {
  int width = 0;   // 26, or 38 for the close button
  int height = 0;  // 18
  std::vector<unsigned char> glyph;     // PNG
  std::vector<unsigned char> altGlyph;  // maximize button: shown while maximized
  int kind = 0;
  // Place in client coordinates, for hit testing and painting.
  CaptionRect rect;
};

// Which caption button is fading, and how far (hover alpha = 30 x step).
struct FadeState {
  int button = 0;
  int step = 0;
};

}  // namespace skin
