#include <string>

#include "app/settings_file.h"
#include "app/whole_file.h"
#include "doctest.h"
#include "tests/support/child_process.h"

TEST_CASE("检查链接 is kept in settings.ini's [current], the file's other lines left as they were") {
  testsupport::TempDirectory directory;
  const std::string path = directory.File("settings.ini");
  CHECK(app::ReadCheckLinks(path));
  CHECK_FALSE(app::ReadCheckLinks(path, false));

  REQUIRE(app::SaveCheckLinks(path, false));
  CHECK_FALSE(app::ReadCheckLinks(path));
  REQUIRE(app::SaveCheckLinks(path, true));
  CHECK(app::ReadCheckLinks(path, false));

  struct Case {
    const char* file;
    bool read;
    const char* saved;  // after saving 0
  };
  const Case cases[] = {
      {"; mine\n[current]\ncheck_links = 1\nother = x\n", true, "; mine\n[current]\ncheck_links = 0\r\nother = x\n"},
      {"[other]\ncheck_links = 0\n", true, "[other]\ncheck_links = 0\n[current]\r\ncheck_links = 0\r\n"},
      {"[current]\n; check_links = 0\n", true, "[current]\ncheck_links = 0\r\n; check_links = 0\n"},
      {"[current]\ncheck_links = 0 ; off\ncheck_links = 1\n", false, "[current]\ncheck_links = 0\r\n"},
  };
  for (const Case& item : cases) {
    CAPTURE(std::string(item.file));
    REQUIRE(app::WriteWholeFile(path, item.file));
    CHECK(app::ReadCheckLinks(path) == item.read);
    REQUIRE(app::SaveCheckLinks(path, false));
    std::string saved;
    app::ReadWholeFile(path, saved);
    CHECK(saved == item.saved);
    // Saving again changes nothing: the key is not written twice.
    REQUIRE(app::SaveCheckLinks(path, false));
    std::string again;
    app::ReadWholeFile(path, again);
    CHECK(again == saved);
  }
}
