#pragma once
// Fonts, font families and font collections.
//
// A family wrapper owns its native family, including the one GetFamily fills: GDI+
// hands out a family that must be deleted by whoever received it, so the destructor
// deletes it. A collection wrapper holds no native object of its own; empty means the
// fonts installed in the system.
#include <string>
#include <string_view>

#include "graphics/gdi_object.h"

namespace graphics {

class GdiFontCollection final : public GdiObject {
 public:
  GdiFontCollection() = default;

  Gdiplus::GpFontCollection* NativeCollection() const noexcept { return nativeCollection_; }

 private:
  void SetClassHandle(void* handle) noexcept override {
    nativeCollection_ = static_cast<Gdiplus::GpFontCollection*>(handle);
  }

  Gdiplus::GpFontCollection* nativeCollection_ = nullptr;
};

class GdiFontFamily final
    : public GdiOwner<Gdiplus::GpFontFamily, Gdiplus::DllExports::GdipDeleteFontFamily> {
 public:
  bool DeleteFontFamily() noexcept { return ReleaseNative(); }
  // `name` is ANSI. Looks in `collection` (the installed fonts when it is empty). A
  // family already held is released first; on failure the wrapper is left empty.
  bool CreateFontFamilyFromName(std::string_view name,
                                const GdiFontCollection& collection = GdiFontCollection()) noexcept;
  // A family of the installed fonts for `name` (ANSI) whether or not that face is
  // installed: a missing face falls back to the face GDI chooses for a font of that
  // name, else to the generic sans-serif family. GDI+ draws nothing at all with a face
  // it cannot find, where GDI quietly substitutes one.
  bool CreateFontFamilyOrFallback(std::string_view name) noexcept;
  // The family's name in ANSI; empty with the status stored on failure.
  std::string GetFamilyName() const;

  Gdiplus::GpFontFamily* NativeFamily() const noexcept { return native_; }

 private:
  friend class GdiFont;  // GetFamily hands its result over
};

class GdiFont final : public GdiOwner<Gdiplus::GpFont, Gdiplus::DllExports::GdipDeleteFont> {
 public:
  bool DeleteFont() noexcept { return ReleaseNative(); }
  // A font of the installed family `familyName` (ANSI). Style 0 is regular, unit 0 is
  // UnitWorld. A missing family fails with FontFamilyNotFound and leaves the wrapper
  // empty; nothing is kept of the family looked up.
  bool CreateFont(std::string_view familyName, float emSize, int style = 0, int unit = 0) noexcept;
  // The same with the family found by CreateFontFamilyOrFallback: the face drawn may be
  // another than the one named, but text is drawn.
  bool CreateFontOrFallback(std::string_view familyName, float emSize, int style = 0, int unit = 0) noexcept;
  // From `font` when it is a GDI font handle, otherwise from the font selected into `dc`.
  bool CreateFontFromDC(HDC dc, HFONT font = nullptr) noexcept;
  // Stores this font's family in `family` (released there first); the family is owned
  // by `family` from then on.
  bool GetFamily(GdiFontFamily& family) const noexcept;
  // GDI+ FontStyle bits; 0 with the status stored on failure.
  int GetFontStyle() const noexcept;
  // The em size in the font's unit; 0 with the status stored on failure.
  float GetFontSize() const noexcept;

  Gdiplus::GpFont* NativeFont() const noexcept { return native_; }

 private:
  // `family` is released before the font's status is recorded.
  bool CreateFontOfFamily(GdiFontFamily family, float emSize, int style, int unit) noexcept;
};

}  // namespace graphics
