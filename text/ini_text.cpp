/*
 * Takes ini-style text apart without copying it: the texts handed back are views into the caller's
 * buffer, which must outlive them. IniLines cuts the file and ReadIniLine sorts one line into its
 * kind. A key's value keeps any trailing comment, so IniWithoutComment has to run before
 * IniNumber.
 */
#include "text/ini_text.h"

namespace text {

std::vector<std::string_view> IniLines(std::string_view fileText) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (fileText.starts_with(kByteOrderMark)) fileText.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  // Runs once even for an empty text, which gives one empty line; "a\n" gives "a" and an empty
  // line.
  while (true) {
    const size_t end = fileText.find('\n');
    lines.push_back(fileText.substr(0, end));
    if (end == std::string_view::npos) break;
    fileText.remove_prefix(end + 1);
  }
  return lines;
}

IniLine ReadIniLine(std::string_view line) {
  line = IniTrimmed(line);
  if (line.empty() || line.front() == ';') return {};
  if (line.front() == '[') {
    // A lone "[" returns here, so size() - 2 below cannot wrap.
    if (line.back() != ']') return {IniLine::Kind::UnclosedSection};
    return {IniLine::Kind::Section, IniTrimmed(line.substr(1, line.size() - 2))};
  }
  // The first "=" splits, so "a=b=c" is key "a" with value "b=c".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {IniLine::Kind::Other};
  return {IniLine::Kind::Key, IniTrimmed(line.substr(0, equals)), IniTrimmed(line.substr(equals + 1))};
}

std::string_view IniTrimmed(std::string_view text) {
  while (!text.empty() && IsIniBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsIniBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view IniWithoutComment(std::string_view value) { return IniTrimmed(value.substr(0, value.find(';'))); }

std::optional<int> IniNumber(std::string_view digits) {
  // Nine digits reach at most 999999999, which fits an int, so the loop needs no overflow check.
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  int number = 0;
  for (const char ch : digits) {
    if (ch < '0' || ch > '9') return std::nullopt;
    number = number * 10 + (ch - '0');
  }
  return number;
}

std::vector<std::string_view> IniPieces(std::string_view value, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    const size_t at = value.find(separator);
    const std::string_view piece = IniTrimmed(value.substr(0, at));
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    value.remove_prefix(at + 1);
  }
  return pieces;
}

std::optional<IniHeader> IniHeaderLine(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view name = IniTrimmed(line.substr(0, colon));
  if (name.empty()) return std::nullopt;
  // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
  // control bytes.
  for (const char ch : name)
    if (static_cast<unsigned char>(ch) <= 0x20 || ch == 0x7F) return std::nullopt;
  return IniHeader{name, IniTrimmed(line.substr(colon + 1))};
}

}  // namespace text
