/*
 * Checks the owning handle wrappers against Windows itself. Each case keeps the raw handle in a
 * local, lets the owners go out of scope in an inner block, and then asks the system whether that
 * handle still names an object. The raw copy only observes: while an owner lives, the test must
 * not delete through it.
 */
#include <utility>

#include "doctest.h"
#include "ui/scoped_handles.h"

namespace {

bool IsRegion(HRGN region) { return GetObjectType(region) == OBJ_REGION; }

}  // namespace

TEST_CASE("a region owner deletes its region once, and a move hands the region over") {
  HRGN raw = CreateRectRgn(0, 0, 10, 10);
  REQUIRE(IsRegion(raw));
  {
    ui::UniqueRegion first(raw);
    ui::UniqueRegion second(std::move(first));
    CHECK_FALSE(first);
    CHECK(second.Get() == raw);
    ui::UniqueRegion third;
    third = std::move(second);
    CHECK(third.Get() == raw);
    CHECK(IsRegion(raw));
  }
  CHECK_FALSE(IsRegion(raw));
}

TEST_CASE("a DC owner deletes the DC it was given, and a selection puts the DC's first object back") {
  HDC raw = CreateCompatibleDC(nullptr);
  REQUIRE(GetObjectType(raw) == OBJ_MEMDC);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 1, nullptr);
  {
    ui::UniqueDc dc(raw);
    const ui::UniqueBitmap owned(bitmap);
    // Read before anything is selected, so the later check compares with the bitmap the DC came
    // with. The selection sits in its own block because GDI does not delete a bitmap that is still
    // selected into a DC.
    const HGDIOBJ first = GetCurrentObject(dc.Get(), OBJ_BITMAP);
    {
      ui::ScopedSelection selected(dc.Get(), owned.Get());
      CHECK(GetCurrentObject(dc.Get(), OBJ_BITMAP) == bitmap);
    }
    CHECK(GetCurrentObject(dc.Get(), OBJ_BITMAP) == first);
    CHECK(GetObjectType(bitmap) == OBJ_BITMAP);
  }
  CHECK(GetObjectType(bitmap) == 0);
  CHECK(GetObjectType(raw) == 0);
}

TEST_CASE("an icon owner destroys its icon once") {
  HICON copy = CopyIcon(LoadIconA(nullptr, MAKEINTRESOURCEA(32512)));  // IDI_APPLICATION
  REQUIRE(copy);
  {
    ui::UniqueIcon icon(copy);
    ui::UniqueIcon moved(std::move(icon));
    CHECK_FALSE(icon);
    ICONINFO info{};
    CHECK(GetIconInfo(moved.Get(), &info));
    // GetIconInfo hands its caller new bitmaps, which the icon's owner does not free.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
  }
  CHECK_FALSE(DestroyIcon(copy));  // already destroyed
}
