/*
 * Fills the shared theme from a picture, a colour or both, then redraws the visible skinned
 * windows. SetupTheme settles the colour first, sampling the picture when none is given, because
 * modes 0 and 1 fade the picture's edges into that colour before it is stored as encoded bytes.
 * The windows are refreshed last, once image, colour and mode agree with each other.
 */
#include "skin/window/theme_setup.h"

#include <cstdint>
#include <random>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_graphics.h"
#include "graphics/gdi_image.h"
#include "graphics/gdiplus_modes.h"
#include "skin/window/colour.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/skinned_window_proc.h"

namespace skin {
namespace {

// COLORREF keeps red in the low byte, so this is red 0x22, green 0xCA, blue 0xDD.
constexpr COLORREF kStartupAccent = 0xDDCA22;
constexpr int kThemeSamples = 2000;

bool LoadBitmap(graphics::GdiBitmap& bitmap, const PictureSource& picture) {
  return picture.file.empty() ? bitmap.CreateBitmapFromStream(picture.bytes)
                              : bitmap.CreateBitmapFromFile(picture.file);
}

bool LoadImage(graphics::GdiImage& image, const PictureSource& picture) {
  return picture.file.empty() ? image.LoadImageFromStream(picture.bytes)
                              : image.LoadImageFromFile(picture.file);
}

// Whole days since 30 December 1899, local time: the integral part of the sample
// positions' seeds.
int64_t LocalDayNumber() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME fileTime{};
  SystemTimeToFileTime(&now, &fileTime);
  // The local clock fields are converted without a time zone shift, so the number steps at local
  // midnight. Ticks are 100 ns counted from 1601: 1 January 1900 is day 109207 there and gives 2
  // here.
  const uint64_t ticks = (static_cast<uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
  constexpr uint64_t kTicksPerDay = 864000000000ULL;
  constexpr int64_t kDaysFrom1601To1899 = 109205;
  return static_cast<int64_t>(ticks / kTicksPerDay) - kDaysFrom1601To1899;
}

// A new generator for each call makes the result depend on seed and bound alone. `bound` must be
// at least 1, or the range would be inverted.
int Draw(int64_t seed, int bound) {
  std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(seed));
  return std::uniform_int_distribution<int>(0, bound - 1)(generator);
}

std::vector<unsigned char> ThemeImageFor(const PictureSource& picture, COLORREF colour, int mode) {
  if (mode == 0) return FadeImageEdges(picture, colour, FadeSide::kRight);
  if (mode == 1) return FadeImageEdges(picture, colour, FadeSide::kLeft);
  // Other modes leave the picture unfaded: bytes are copied as they are, while a file is loaded
  // and encoded as PNG.
  if (picture.file.empty()) return {picture.bytes.begin(), picture.bytes.end()};
  graphics::GdiImage image;
  if (!LoadImage(image, picture)) return {};
  return image.SaveImageToStream(graphics::kPngFormat);
}

// Visible skinned windows take the new look at once.
void RefreshVisibleWindows() {
  for (int index = 1; index <= SkinWindowCount(); ++index) {
    SkinWindowEntry& entry = *SkinWindowAt(index);
    if (!IsWindowVisible(entry.hwnd)) continue;
    // Composed before the invalidation, because an ordinary WM_PAINT only copies the cached window
    // image.
    ComposeWindowImage(index, nullptr, false);
    InvalidateRect(entry.hwnd, nullptr, FALSE);
    MarkControlBackgroundsDirty(entry);
    for (HWND child = GetWindow(entry.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
    }
  }
}

}  // namespace

void SetupTheme(const ThemeArgs& args) {
  SkinTheme& theme = Theme();
  // An absent accent also differs from kAccentFromTheme, so it gets the start-up colour here.
  // kAccentFromTheme itself has to wait until the theme colour is known.
  if (args.accent != kAccentFromTheme) theme.accentColour = args.accent.value_or(kStartupAccent);
  // An accent alone is stored without recomposing any window.
  if (args.picture.Empty() && !args.colour) return;
  if (!args.picture.Empty()) {
    theme.themeColour = args.colour ? *args.colour : MeanImageColour(args.picture, kThemeSamples);
    if (args.accent == kAccentFromTheme) theme.accentColour = theme.themeColour;
    theme.themeMode = args.mode.value_or(4);
    theme.themeImage = ThemeImageFor(args.picture, theme.themeColour, theme.themeMode);
  } else {
    // Without a picture the stored mode keeps its previous value.
    theme.themeImage.clear();
    theme.themeColour = *args.colour;
    if (args.accent == kAccentFromTheme) theme.accentColour = *args.colour;
  }
  RefreshVisibleWindows();
}

COLORREF MeanImageColour(const PictureSource& picture, int samples) {
  graphics::GdiBitmap bitmap;
  if (samples <= 0 || !LoadBitmap(bitmap, picture)) return 0xFF000000;
  const int width = static_cast<int>(bitmap.GetImageWidth());
  const int height = static_cast<int>(bitmap.GetImageHeight());
  if (width <= 0 || height <= 0) return 0xFF000000;
  const int64_t day = LocalDayNumber();
  uint64_t red = 0, green = 0, blue = 0;
  for (int i = 1; i <= samples; ++i) {
    // Seeds differ by axis: on day 45000 the first sample uses 45003 for x and 45001 for y. The
    // same picture therefore gives the same colour all day, and a pixel drawn twice counts twice.
    const int x = Draw(day + 3 * i, width);
    const int y = Draw(day + i, height);
    const COLORREF colour = ArgbToColor(bitmap.BitmapGetPixel(x, y)).colour;
    red += GetRValue(colour);
    green += GetGValue(colour);
    blue += GetBValue(colour);
  }
  // Integer division drops the fraction: a red sum of 300500 over 2000 samples gives 150.
  return 0xFF000000 | RGB(red / samples, green / samples, blue / samples);
}

std::vector<unsigned char> FadeImageEdges(const PictureSource& picture, COLORREF colour, FadeSide side,
                                          std::optional<int> band) {
  graphics::GdiImage image;
  if (!LoadImage(image, picture)) return {};
  const int width = static_cast<int>(image.GetImageWidth());
  const int height = static_cast<int>(image.GetImageHeight());
  // The band comes from the width even for the bottom fade: a picture 800 wide gets 240 pixels on
  // both.
  const int b = band.value_or(static_cast<int>(0.3 * width));
  graphics::GdiBitmap faded;
  if (!faded.CreateBitmapFromScan0(width, height, graphics::kPixelFormat32bppArgb)) return {};
  {
    // The drawing context lives only in this block, so it is gone before the bitmap is encoded.
    graphics::GdiGraphics graphics;
    graphics.GetImageGraphicsContext(faded);
    graphics.SetCompositingQuality(graphics::kCompositingGammaCorrected);
    const float w = static_cast<float>(width), h = static_cast<float>(height), fb = static_cast<float>(b);
    graphics.DrawImageRectRect(image, 0, 0, w, h, graphics::kUnitPixel);
    graphics::GdiLinearBrush sideBrush;
    if (side == FadeSide::kRight) {
      sideBrush.CreateLineBrush(w - fb, 0, w, 0, ColorToArgb(0xFFFFFF, 0), ColorToArgb(colour, 255));
      // With width 800 and band 240 the gradient runs from 560 to 800 and the fill from 561 to
      // 801; the bitmap's edge cuts off the last column.
      graphics.FillRectangle(sideBrush, w - fb + 1, 0, fb, h);
    } else {
      sideBrush.CreateLineBrush(0, 0, fb, 0, ColorToArgb(colour, 255), ColorToArgb(0xFFFFFF, 0));
      graphics.FillRectangle(sideBrush, 0, 0, fb, h);
    }
    graphics::GdiLinearBrush bottomBrush;
    // Drawn after the side fade, so it also covers that corner. If the band exceeds the height,
    // the gradient starts above the picture: at height 200 and band 240 it starts at -40, and the
    // top row is already tinted.
    bottomBrush.CreateLineBrush(0, h - fb, 0, h, ColorToArgb(colour, 0), ColorToArgb(colour, 255));
    graphics.FillRectangle(bottomBrush, 0, h - fb + 1, w, fb);
  }
  return faded.SaveImageToStream(graphics::kPngFormat);
}

}  // namespace skin
