#include <windows.h>

#include <string>
#include <string_view>

#include "doctest.h"

namespace {

// The manifest the program carries, as the loader reads it.
std::string ManifestText() {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return {};
  return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
}

}  // namespace

TEST_CASE("the manifest names Windows 7 to 11, common controls 6, and leaves DPI scaling to the system") {
  const std::string manifest = ManifestText();
  REQUIRE(!manifest.empty());
  struct Expected {
    const char* system;
    const char* id;
  };
  const Expected versions[] = {{"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
                               {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
                               {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
                               {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}};
  for (const Expected& version : versions) {
    CAPTURE(version.system);
    CHECK(manifest.find(std::string("<supportedOS Id=\"") + version.id + "\"/>") != std::string::npos);
  }
  CHECK(manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos);
  CHECK(manifest.find(">false</dpiAware>") != std::string::npos);
  CHECK(manifest.find("dpiAwareness") == std::string::npos);
  CHECK(manifest.find("<activeCodePage") == std::string::npos);
}
