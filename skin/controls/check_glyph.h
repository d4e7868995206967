#pragma once
// The check-mark picture, tinted with the theme's accent colour.
#include <windows.h>

#include <vector>

namespace skin {

// One pixel of the tick picture (ARGB) tinted with `accent` (COLORREF): pure white
// keeps its own alpha; any other colour is scaled by the accent and becomes the more
// opaque the darker it is.
unsigned TintGlyphPixel(unsigned argb, COLORREF accent);

// The embedded check mark tinted with the current accent colour, as PNG bytes; empty
// when the picture cannot be read.
std::vector<unsigned char> TintCheckGlyph();

}  // namespace skin
