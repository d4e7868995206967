/*
 * Reads and writes one on/off switch in an ini text, line by line. Both directions share the same
 * two line tests: IsSection tracks whether the scan is inside [current], and KeyLine accepts the
 * key only there, so the section test must run first on each line.
 */
#include "app/settings_file.h"

#include <string_view>

#include "app/whole_file.h"
#include "text/gbk_text.h"

namespace app {
namespace {

constexpr char kKey[] = "check_links";

std::string_view Trimmed(std::string_view text) {
  // Lines are split at "\n" alone, so the "\r" of a CR LF ending is stripped here too.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of check_links in [current], if any.
bool KeyLine(std::string_view line, bool inCurrent, std::string_view* value) {
  line = Trimmed(line);
  const size_t equals = line.find('=');
  if (!inCurrent || line.starts_with(';') || equals == std::string_view::npos) return false;
  if (text::LowerAscii(Trimmed(line.substr(0, equals))) != kKey) return false;
  *value = Trimmed(line.substr(equals + 1));
  return true;
}

bool IsSection(std::string_view line, bool* current) {
  line = Trimmed(line);
  // A lone "[" fails the second test, so size() - 2 below cannot wrap around. On a false return
  // *current keeps its value, which carries the section over to the following lines.
  if (!line.starts_with('[') || !line.ends_with(']')) return false;
  *current = text::LowerAscii(Trimmed(line.substr(1, line.size() - 2))) == "current";
  return true;
}

}  // namespace

bool ReadCheckLinks(const FilePath& path, bool otherwise) {
  std::string text;
  if (!ReadWholeFile(path, text)) return otherwise;
  bool inCurrent = false;
  for (const std::string& line : text::SplitText(text, "\n")) {
    if (IsSection(line, &inCurrent)) continue;
    std::string_view value;
    // The first match decides. Text after ";" is cut off before looking for a 0: "1 ; 0 = off"
    // becomes "1 " and reads as on, as does an empty value.
    if (KeyLine(line, inCurrent, &value)) return value.substr(0, value.find(';')).find('0') == std::string_view::npos;
  }
  return otherwise;
}

bool SaveCheckLinks(const FilePath& path, bool on) {
  const std::string keyLine = std::string(kKey) + " = " + (on ? "1" : "0");
  std::string text;
  if (!ReadWholeFile(path, text) || text.empty())
    return WriteWholeFile(path, "; Tarnwick 的设置。\r\n[current]\r\n" + keyLine + "\r\n");
  std::string out;
  bool inCurrent = false;
  bool written = false;
  for (const std::string& line : text::SplitText(text, "\n")) {
    std::string_view value;
    const bool section = IsSection(line, &inCurrent);
    // The key goes right under the first [current]; earlier lines of it go.
    if (!section && KeyLine(line, inCurrent, &value)) continue;
    out += line;
    out += '\n';
    // `written` keeps a second [current] header from getting the key again.
    if (section && inCurrent && !written) {
      out += keyLine + "\r\n";
      written = true;
    }
  }
  if (!written) out += "[current]\r\n" + keyLine + "\r\n";
  return WriteWholeFile(path, out);
}

}  // namespace app
