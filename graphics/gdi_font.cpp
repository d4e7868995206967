#include "graphics/gdi_font.h"

#include <map>
#include <mutex>
#include <utility>

#include "text/wide_text.h"
#include "ui/scoped_handles.h"

namespace graphics {

using namespace Gdiplus::DllExports;

namespace {

// The face GDI realises when asked for a font named `name` in the system's character
// set; empty when it cannot say.
std::string FaceGdiChooses(std::string_view name) {
  LOGFONTW request{};
  request.lfHeight = -12;
  request.lfWeight = FW_NORMAL;
  request.lfCharSet = DEFAULT_CHARSET;
  ::text::WideFromGbk(name).copy(request.lfFaceName, LF_FACESIZE - 1);
  const ui::UniqueFont font(CreateFontIndirectW(&request));
  const ui::UniqueDc dc(CreateCompatibleDC(nullptr));
  if (!font || !dc) return {};
  const ui::ScopedSelection selected(dc.Get(), font.Get());
  wchar_t face[LF_FACESIZE] = {};
  if (GetTextFaceW(dc.Get(), LF_FACESIZE, face) <= 0) return {};
  face[LF_FACESIZE - 1] = L'\0';
  return ::text::GbkFromWide(face);
}

// FaceGdiChooses, asked of GDI once for each name: a missing face is looked up on every
// paint of the text that names it. A face GDI could not say is asked again next time.
std::string FaceGdiChoosesOnce(std::string_view name) {
  static std::mutex mutex;
  static std::map<std::string, std::string, std::less<>> chosen;
  std::lock_guard lock(mutex);
  if (const auto found = chosen.find(name); found != chosen.end()) return found->second;
  std::string face = FaceGdiChooses(name);
  if (!face.empty()) chosen.emplace(name, face);
  return face;
}

}  // namespace

bool GdiFontFamily::CreateFontFamilyFromName(std::string_view name,
                                             const GdiFontCollection& collection) noexcept {
  DeleteFontFamily();
  std::wstring wideName = ::text::WideFromGbk(name);
  Gdiplus::GpFontFamily* family = nullptr;
  auto status = GdipCreateFontFamilyFromName(wideName.c_str(), collection.NativeCollection(), &family);
  return Adopt(status, family);
}

std::string GdiFontFamily::GetFamilyName() const {
  WCHAR name[LF_FACESIZE] = {};
  if (!detail::RecordStatus(GdipGetFamilyName(native_, name, 0))) return {};
  name[LF_FACESIZE - 1] = L'\0';
  return ::text::GbkFromWide(name);
}

bool GdiFontFamily::CreateFontFamilyOrFallback(std::string_view name) noexcept {
  if (CreateFontFamilyFromName(name)) return true;
  const std::string chosen = FaceGdiChoosesOnce(name);
  if (!chosen.empty() && chosen != name && CreateFontFamilyFromName(chosen)) return true;
  Gdiplus::GpFontFamily* family = nullptr;
  auto status = GdipGetGenericFontFamilySansSerif(&family);
  return Adopt(status, family);
}

bool GdiFont::CreateFont(std::string_view familyName, float emSize, int style, int unit) noexcept {
  DeleteFont();
  GdiFontFamily family;  // temporary: GDI+ fonts keep their own reference to it
  if (!family.CreateFontFamilyFromName(familyName)) return false;
  return CreateFontOfFamily(std::move(family), emSize, style, unit);
}

bool GdiFont::CreateFontOrFallback(std::string_view familyName, float emSize, int style, int unit) noexcept {
  DeleteFont();
  GdiFontFamily family;
  if (!family.CreateFontFamilyOrFallback(familyName)) return false;
  return CreateFontOfFamily(std::move(family), emSize, style, unit);
}

bool GdiFont::CreateFontOfFamily(GdiFontFamily family, float emSize, int style, int unit) noexcept {
  Gdiplus::GpFont* font = nullptr;
  auto status = GdipCreateFont(family.NativeFamily(), emSize, style, static_cast<Gdiplus::Unit>(unit), &font);
  family.DeleteFontFamily();
  return Adopt(status, font);
}

bool GdiFont::CreateFontFromDC(HDC dc, HFONT font) noexcept {
  DeleteFont();
  Gdiplus::GpFont* created = nullptr;
  // GetObjectW fills any GDI object's record, so only a real font handle is read as one.
  LOGFONTW logFont{};
  if (font && GetObjectType(font) == OBJ_FONT &&
      GetObjectW(font, sizeof logFont, &logFont) == static_cast<int>(sizeof logFont)) {
    auto status = GdipCreateFontFromLogfontW(dc, &logFont, &created);
    return Adopt(status, created);
  }
  auto status = GdipCreateFontFromDC(dc, &created);
  return Adopt(status, created);
}

bool GdiFont::GetFamily(GdiFontFamily& family) const noexcept {
  family.DeleteFontFamily();
  Gdiplus::GpFontFamily* native = nullptr;
  auto status = GdipGetFamily(native_, &native);
  return family.Adopt(status, native);
}

int GdiFont::GetFontStyle() const noexcept {
  INT style = 0;
  if (!detail::RecordStatus(GdipGetFontStyle(native_, &style))) return 0;
  return style;
}

float GdiFont::GetFontSize() const noexcept {
  Gdiplus::REAL size = 0;
  if (!detail::RecordStatus(GdipGetFontSize(native_, &size))) return 0;
  return size;
}

}  // namespace graphics
