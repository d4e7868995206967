#pragma once
// Identifiers of the resources compiled into the program (tarnwick.rc).

#define IDI_CAPTION_ICON 0x81        // caption and task-bar icon
#define IDR_BACKGROUND_PHOTO 0x82    // 640 x 480 JPEG drawn behind every skinned window
#define IDB_FILTER_MAGNIFIER 0x83    // 20 x 16 picture of the filter button
#define IDR_GLYPH_MINIMIZE   0x84  // 26 x 18 caption glyph
#define IDR_GLYPH_MAXIMIZE   0x85  // 26 x 18 caption glyph
#define IDR_GLYPH_RESTORE    0x86  // 26 x 18 caption glyph
#define IDR_GLYPH_CLOSE      0x87  // 38 x 18 caption glyph
#define IDR_GLYPH_CHECK_MARK 0x88  // 13 x 12 check mark
#define IDR_GLYPH_ARROW_UP    0x89 // 7 x 4 scroll arrow
#define IDR_GLYPH_ARROW_DOWN  0x8A // 7 x 4 scroll arrow
#define IDR_GLYPH_ARROW_LEFT  0x8B // 4 x 7 scroll arrow
#define IDR_GLYPH_ARROW_RIGHT 0x8C // 4 x 7 scroll arrow
#define IDR_GLYPH_BOX_CLOSE  0x8D  // 38 x 18 close glyph of the message box
