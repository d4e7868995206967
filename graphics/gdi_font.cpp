#include "graphics/gdi_font.h"

#include "graphics/ansi_text.h"

namespace graphics {

using namespace Gdiplus::DllExports;

GdiFontFamily::~GdiFontFamily() {
  if (nativeFamily_) DeleteFontFamily();
}

GdiFontFamily& GdiFontFamily::operator=(GdiFontFamily&& other) noexcept {
  if (this != &other) {
    if (nativeFamily_) DeleteFontFamily();
    SetNativeObject(TakeNativeObject(other));
  }
  return *this;
}

bool GdiFontFamily::DeleteFontFamily() noexcept {
  if (!nativeFamily_) return false;
  bool ok = detail::RecordStatus(GdipDeleteFontFamily(nativeFamily_));
  SetNativeObject(nullptr);
  return ok;
}

bool GdiFontFamily::CreateFontFamilyFromName(std::string_view name,
                                             const GdiFontCollection& collection) noexcept {
  if (nativeFamily_) GdipDeleteFontFamily(nativeFamily_);
  SetNativeObject(nullptr);
  std::wstring wideName = AnsiToWide(name);
  Gdiplus::GpFontFamily* family = nullptr;
  auto status = GdipCreateFontFamilyFromName(wideName.c_str(), collection.NativeCollection(), &family);
  if (status == Gdiplus::Ok) SetNativeObject(family);
  return detail::RecordStatus(status);
}

std::string GdiFontFamily::GetFamilyName() const {
  WCHAR name[LF_FACESIZE] = {};
  if (!detail::RecordStatus(GdipGetFamilyName(nativeFamily_, name, 0))) return {};
  name[LF_FACESIZE - 1] = L'\0';
  return WideToAnsi(name);
}

GdiFont::~GdiFont() {
  if (nativeFont_) DeleteFont();
}

GdiFont& GdiFont::operator=(GdiFont&& other) noexcept {
  if (this != &other) {
    if (nativeFont_) DeleteFont();
    SetNativeObject(TakeNativeObject(other));
  }
  return *this;
}

bool GdiFont::DeleteFont() noexcept {
  if (!nativeFont_) return false;
  bool ok = detail::RecordStatus(GdipDeleteFont(nativeFont_));
  SetNativeObject(nullptr);
  return ok;
}

bool GdiFont::Adopt(Gdiplus::GpStatus status, Gdiplus::GpFont* font) noexcept {
  SetNativeObject(status == Gdiplus::Ok ? font : nullptr);
  return detail::RecordStatus(status);
}

bool GdiFont::CreateFont(std::string_view familyName, float emSize, int style, int unit) noexcept {
  if (nativeFont_) DeleteFont();
  GdiFontFamily family;  // temporary: GDI+ fonts keep their own reference to it
  if (!family.CreateFontFamilyFromName(familyName)) return false;
  Gdiplus::GpFont* font = nullptr;
  auto status = GdipCreateFont(family.NativeFamily(), emSize, style, static_cast<Gdiplus::Unit>(unit), &font);
  family.DeleteFontFamily();
  return Adopt(status, font);
}

bool GdiFont::CreateFontFromDC(HDC dc, HFONT font) noexcept {
  if (nativeFont_) DeleteFont();
  Gdiplus::GpFont* created = nullptr;
  // GetObjectA fills any GDI object's record, so only a real font handle is read as one.
  LOGFONTA logFont{};
  if (font && GetObjectType(font) == OBJ_FONT &&
      GetObjectA(font, sizeof logFont, &logFont) == static_cast<int>(sizeof logFont)) {
    auto status = GdipCreateFontFromLogfontA(dc, &logFont, &created);
    return Adopt(status, created);
  }
  auto status = GdipCreateFontFromDC(dc, &created);
  return Adopt(status, created);
}

bool GdiFont::GetFamily(GdiFontFamily& family) const noexcept {
  if (family.nativeFamily_) family.DeleteFontFamily();
  Gdiplus::GpFontFamily* native = nullptr;
  auto status = GdipGetFamily(nativeFont_, &native);
  if (status == Gdiplus::Ok) family.SetNativeObject(native);
  return detail::RecordStatus(status);
}

int GdiFont::GetFontStyle() const noexcept {
  INT style = 0;
  if (!detail::RecordStatus(GdipGetFontStyle(nativeFont_, &style))) return 0;
  return style;
}

float GdiFont::GetFontSize() const noexcept {
  Gdiplus::REAL size = 0;
  if (!detail::RecordStatus(GdipGetFontSize(nativeFont_, &size))) return 0;
  return size;
}

}  // namespace graphics
