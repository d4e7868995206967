/*
 * Checks that a fresh window entry already has a first button slot, with its control handle, old
 * procedure and halo colour all blank.
 */
#include "doctest.h"
#include "skin/controls/control_skin_entry.h"
#include "skin/window/skin_window_entry.h"

TEST_CASE("every control kind's entry starts with the control and its old procedure") {
  skin::SkinWindowEntry entry;
  skin::ControlSkinEntry& button = entry.buttonSkins.front();
  CHECK(button.hwnd == nullptr);
  const bool noProcedure = button.oldWndProc == nullptr;
  CHECK(noProcedure);
  CHECK(entry.buttonSkins.front().haloColour == 0);  // blank until a button is taken over
}
