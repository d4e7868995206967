#pragma once
// The pieces every reader of our ini-style files needs, over a file taken apart in
// UTF-8: its lines, a value's blanks and comment, its numbers and its lists. Each
// byte looked for is ASCII, which no byte of a UTF-8 character passes for.
#include <optional>
#include <string_view>
#include <vector>

namespace text {

// The file's lines (a byte order mark at its start dropped), one for each "\n" and
// one after the last; a "\r" before a "\n" stays in its line, a blank to trim.
std::vector<std::string_view> IniLines(std::string_view fileText);

// One line, its blanks trimmed: nothing to read (empty, or a "; comment"), a
// "[section]" (one without its "]" too), a "key = value", or none of these.
struct IniLine {
  enum class Kind { Nothing, Section, UnclosedSection, Key, Other };
  Kind kind = Kind::Nothing;
  std::string_view name = {};   // the section's name or the key, trimmed, as written
  std::string_view value = {};  // the key's value, trimmed
};
IniLine ReadIniLine(std::string_view line);

constexpr bool IsIniBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

std::string_view IniTrimmed(std::string_view text);

// A value that is a number or a word ends at a ";" (a comment after it); trimmed.
std::string_view IniWithoutComment(std::string_view value);

// Up to nine decimal digits and nothing else.
std::optional<int> IniNumber(std::string_view digits);

// The pieces of `value` between `separator`s, trimmed, empty ones dropped.
std::vector<std::string_view> IniPieces(std::string_view value, char separator);

// A "name: value" header as a header key gives it, both sides trimmed; none when the
// name is missing or holds a blank or a control byte.
struct IniHeader {
  std::string_view name;
  std::string_view value;
};
std::optional<IniHeader> IniHeaderLine(std::string_view line);

}  // namespace text
