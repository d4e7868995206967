#pragma once
// The GDI+ modes, flags and formats the program draws with, as the plain ints the
// graphics wrappers take.
#include "graphics/gdiplus_include.h"

namespace graphics {

// Graphics quality settings.
inline constexpr int kSmoothingAntiAlias = Gdiplus::SmoothingModeAntiAlias;
inline constexpr int kCompositingHighQuality = Gdiplus::CompositingQualityHighQuality;
inline constexpr int kCompositingGammaCorrected = Gdiplus::CompositingQualityGammaCorrected;
inline constexpr int kInterpolationHighQualityBicubic = Gdiplus::InterpolationModeHighQualityBicubic;
inline constexpr int kPixelOffsetNone = Gdiplus::PixelOffsetModeNone;

// Text layout.
inline constexpr int kStringFormatMeasureTrailingSpaces = Gdiplus::StringFormatFlagsMeasureTrailingSpaces;
inline constexpr int kStringFormatNoWrap = Gdiplus::StringFormatFlagsNoWrap;
inline constexpr int kStringFormatLineLimit = Gdiplus::StringFormatFlagsLineLimit;
inline constexpr int kStringAlignNear = Gdiplus::StringAlignmentNear;
inline constexpr int kStringAlignCentre = Gdiplus::StringAlignmentCenter;
inline constexpr int kTrimEllipsisCharacter = Gdiplus::StringTrimmingEllipsisCharacter;

// Font styles (bits) and units.
inline constexpr int kFontStyleBold = Gdiplus::FontStyleBold;
inline constexpr int kFontStyleItalic = Gdiplus::FontStyleItalic;
inline constexpr int kFontStyleUnderline = Gdiplus::FontStyleUnderline;
inline constexpr int kFontStyleStrikeout = Gdiplus::FontStyleStrikeout;
inline constexpr int kUnitPixel = Gdiplus::UnitPixel;

// How a clip joins the one already set.
inline constexpr int kCombineReplace = Gdiplus::CombineModeReplace;
inline constexpr int kCombineXor = Gdiplus::CombineModeXor;

// How a texture brush repeats its picture.
inline constexpr int kWrapTileFlipX = Gdiplus::WrapModeTileFlipX;

// Pixel formats.
inline constexpr int kPixelFormat32bppArgb = PixelFormat32bppARGB;
// Premultiplied alpha.
inline constexpr int kPixelFormat32bppPargb = PixelFormat32bppPARGB;

}  // namespace graphics
