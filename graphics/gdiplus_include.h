#pragma once
// The one place that pulls in GDI+. The flat API needs <windows.h> and the COM stream
// declarations first; the build defines NOMINMAX, and MinGW-w64's <gdiplus.h> does not
// rely on the min/max macros, so nothing else is needed here.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
