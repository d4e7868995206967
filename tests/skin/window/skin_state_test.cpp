/*
 * Checks the small pieces of state the skin keeps outside any one window: colour conversion, the
 * option values in the shared theme, the registry that owns memory DCs, and the defaults of a new
 * window record. Options and registry outlive a test, so the cases either set known values first
 * or compare against a count taken at the start. The registry cases follow one path: register a DC
 * with its bitmap and previous object, look it up, release it, then ask GDI whether the handles
 * are really gone.
 */
#include <windows.h>

#include <memory>

#include "doctest.h"
#include "skin/window/colour.h"
#include "skin/window/dib_bitmap.h"
#include "skin/window/memory_dc_registry.h"
#include "skin/window/skin_options.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

using skin::ArgbToColor;
using skin::ColorToArgb;

TEST_CASE("colours convert between Windows and GDI+ order") {
  struct Case {
    COLORREF colour;
    int alpha;
    uint32_t argb;
  };
  // A COLORREF holds blue above green above red, ARGB the reverse: 0xFF8800 is blue FF, green 88,
  // red 00, which becomes 0x0088FF below the alpha byte.
  const Case cases[] = {
      {0xFF8800, 255, 0xFF0088FF},
      {0xDDCA22, 255, 0xFF22CADD},
      {0xFFFFFF, 0, 0x00FFFFFF},
      {0xAB123456, 255, 0xFF563412},  // the top byte never reaches the result
      {0x000000, 80, 0x50000000},
  };
  for (const Case& c : cases) {
    CAPTURE(c.colour);
    CHECK(ColorToArgb(c.colour, c.alpha) == c.argb);
  }
  CHECK(ColorToArgb(0xDDCA22) == 0xFF22CADD);
  const skin::ColourAndAlpha back = ArgbToColor(0x800088FF);
  CHECK(back.colour == 0xFF8800);
  CHECK(back.alpha == 0x80);
}

TEST_CASE("skin options") {
  struct Case {
    const char* name;
    void (*call)();
    int wash;
    int translucent;
    int trackbar;
  };
  const Case cases[] = {
      {"no wash alpha", [] { skin::SetSkinOptions(1); }, 160, 0, 1},
      {"the program's call", [] { skin::SetSkinOptions(1, 100); }, 100, 1, 1},
      {"every argument", [] { skin::SetSkinOptions(0, 30, 0); }, 30, 1, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    // 7 is a value no row expects, so a call that failed to write the field would be noticed.
    skin::Theme().controlWashTranslucent = 7;
    c.call();
    CHECK(skin::Theme().controlWashAlpha == c.wash);
    CHECK(skin::Theme().controlWashTranslucent == c.translucent);
    CHECK(skin::Theme().trackbarOption == c.trackbar);
  }
  // The last row turned the options off; this call also leaves the shared theme with the values
  // the program uses.
  skin::SetSkinOptions(1, 100);
  CHECK(skin::Theme().skinControls == 1);
}

// Plain handles without a destructor, because each subcase decides who frees them. The members
// initialise in this order, and the bitmap must exist before it is selected.
struct RawMemoryDc {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = skin::CreateDibBitmap(8, 8);
  HGDIOBJ previous = SelectObject(dc, bitmap);
};

TEST_CASE("memory DC registry") {
  // Entries may already exist, so counts are relative to this one. Positions start at 1, which
  // makes before + 1 the newest entry. The test case runs anew for each subcase, with a fresh DC
  // each time.
  const int before = skin::MemoryDcCount();
  RawMemoryDc raw;
  REQUIRE(raw.bitmap != nullptr);

  SUBCASE("an unregistered DC is left alone") {
    CHECK_FALSE(skin::ReleaseMemoryDc(raw.dc));
    CHECK_FALSE(skin::ReleaseMemoryDc(nullptr));
    CHECK(GetObjectType(raw.dc) == OBJ_MEMDC);
    CHECK(GetObjectType(raw.bitmap) == OBJ_BITMAP);
    CHECK(skin::MemoryDcCount() == before);
    // The bitmap has to leave the DC first, since GDI does not delete a bitmap that is still
    // selected.
    SelectObject(raw.dc, raw.previous);
    DeleteObject(raw.bitmap);
    DeleteDC(raw.dc);
  }
  SUBCASE("a registered DC is released once, with the bitmap that was in it") {
    skin::RegisterMemoryDc(raw.dc, raw.bitmap, raw.previous);
    REQUIRE(skin::MemoryDcCount() == before + 1);
    CHECK(skin::MemoryDcAt(before + 1).dc == raw.dc);
    CHECK(skin::ReleaseMemoryDc(raw.dc));
    CHECK(skin::MemoryDcCount() == before);
    CHECK(GetObjectType(raw.dc) == 0);
    CHECK(GetObjectType(raw.bitmap) == 0);
    CHECK_FALSE(skin::ReleaseMemoryDc(raw.dc));
  }
  SUBCASE("registering a DC twice keeps one entry with the later values") {
    skin::RegisterMemoryDc(raw.dc, raw.bitmap, raw.previous);
    HBITMAP second = skin::CreateDibBitmap(4, 4);
    // SelectObject hands back the first bitmap. Once the entry names the second one, the registry
    // no longer covers the first, so the test deletes it itself below.
    HGDIOBJ first = SelectObject(raw.dc, second);  // the caller swaps bitmaps itself
    skin::RegisterMemoryDc(raw.dc, second, raw.previous);
    CHECK(skin::MemoryDcCount() == before + 1);
    CHECK(skin::MemoryDcAt(before + 1).bitmap == second);
    CHECK(skin::MemoryDcAt(before + 1).previousObject == raw.previous);
    DeleteObject(first);
    CHECK(skin::ReleaseMemoryDc(raw.dc));
    CHECK(GetObjectType(second) == 0);
  }
  SUBCASE("a scoped per-paint image goes back through the registry") {
    // This subcase needs no raw DC, so its handles are freed first: the inner call puts the old
    // object back and returns the bitmap to delete.
    DeleteObject(SelectObject(raw.dc, raw.previous));
    DeleteDC(raw.dc);
    HDC image = nullptr;
    {
      skin::ScopedRegisteredDc scoped = skin::ScopedRegisteredDc::Create(10, 10);
      image = scoped.Get();
      CHECK(skin::MemoryDcCount() == before + 1);
    }
    CHECK(skin::MemoryDcCount() == before);
    CHECK(GetObjectType(image) == 0);
  }
}

TEST_CASE("a fresh window record") {
  // Apart from the caption buttons, each list checked here starts with one element, so code that
  // counts controls must not take a size of 1 for a skinned control.
  skin::SkinWindowEntry entry;
  CHECK(entry.captionButtons.empty());
  CHECK(entry.buttonSkins.size() == 1);
  CHECK(entry.buttonSkins[0].hwnd == nullptr);
  CHECK(entry.editSkins.size() == 1);
  CHECK(entry.listSkins.size() == 1);
  CHECK(entry.headerSkins.size() == 1);
  CHECK(entry.staticSkins.size() == 1);
  CHECK(entry.containerSkins.size() == 1);
  CHECK(entry.toolbarSkins.size() == 1);
  CHECK(entry.comboSkins.size() == 1);
  CHECK(entry.trackbarSkins.size() == 1);
  CHECK(entry.progressSkins.size() == 1);
  CHECK(entry.upDownSkins.size() == 1);
  CHECK_FALSE(entry.backgroundDc);
}
