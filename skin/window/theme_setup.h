#pragma once
// The look every skinned window shares: background picture, the colour under it, how
// the picture is placed, and the accent colour of hover and focus effects.
#include <windows.h>

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace skin {

// An accent colour that means "the theme colour".
inline constexpr COLORREF kAccentFromTheme = 0xFFFFFFFF;

// A picture given as a file name or as encoded bytes (the file wins when both are).
struct PictureSource {
  std::string_view file = {};
  std::span<const unsigned char> bytes = {};
  bool Empty() const { return file.empty() && bytes.empty(); }
};

struct ThemeArgs {
  PictureSource picture = {};
  std::optional<COLORREF> colour = {};  // measured from the picture when absent
  std::optional<COLORREF> accent = {};  // the start-up accent when absent
  std::optional<int> mode = {};         // 4 when absent
};

// Fills the theme and recomposes every visible skinned window.
void SetupTheme(const ThemeArgs& args);

// The mean of `samples` pixels of the picture at positions fixed for the calendar day;
// the top byte of the result is 0xFF.
COLORREF MeanImageColour(const PictureSource& picture, int samples);

enum class FadeSide { kRight, kLeft };
// The picture as PNG, faded into `colour` along one side and the bottom over `band`
// pixels (30 % of its width when absent).
std::vector<unsigned char> FadeImageEdges(const PictureSource& picture, COLORREF colour, FadeSide side,
                                          std::optional<int> band = std::nullopt);

}  // namespace skin
