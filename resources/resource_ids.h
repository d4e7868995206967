#pragma once
// Identifiers of the resources compiled into the program (tarnwick.rc).

#define IDI_CAPTION_ICON 0x81        // caption and task-bar icon
#define IDR_BACKGROUND_PHOTO 0x82    // 640 x 480 JPEG drawn behind every skinned window
#define IDB_FILTER_MAGNIFIER 0x83    // 20 x 16 picture of the filter button
