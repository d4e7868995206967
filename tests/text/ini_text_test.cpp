#include "text/ini_text.h"

#include <string>
#include <vector>

#include "doctest.h"

namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST_CASE("an ini file's lines: the byte order mark dropped, a line after the last line break") {
  struct Case {
    const char* file;
    std::vector<std::string> lines;
  };
  for (const Case& row : {Case{"", {""}}, Case{"a", {"a"}}, Case{"a\n", {"a", ""}}, Case{"a\r\nb", {"a\r", "b"}},
                          Case{"\xEF\xBB\xBF[x]\n", {"[x]", ""}}, Case{"a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}},
                          Case{"\n\n", {"", "", ""}}}) {
    CAPTURE(std::string(row.file));
    CHECK(Strings(text::IniLines(row.file)) == row.lines);
  }
}

TEST_CASE("an ini line is nothing, a section, a key or none of these") {
  using Kind = text::IniLine::Kind;
  struct Case {
    const char* line;
    Kind kind;
    const char* name = "";
    const char* value = "";
  };
  for (const Case& row : {Case{"", Kind::Nothing}, Case{" \t\r", Kind::Nothing}, Case{"  ; a = b", Kind::Nothing},
                          Case{" [ engine 百度 ] \r", Kind::Section, "engine 百度"}, Case{"[]", Kind::Section},
                          Case{"[current", Kind::UnclosedSection}, Case{"[", Kind::UnclosedSection},
                          Case{" Address = https://a.example/?q=1 ; x\r", Kind::Key, "Address", "https://a.example/?q=1 ; x"},
                          Case{"=", Kind::Key}, Case{"key =", Kind::Key, "key"}, Case{"just words", Kind::Other},
                          Case{"]", Kind::Other}}) {
    CAPTURE(std::string(row.line));
    const text::IniLine line = text::ReadIniLine(row.line);
    CHECK(line.kind == row.kind);
    CHECK(line.name == row.name);
    CHECK(line.value == row.value);
  }
}

TEST_CASE("an ini value's blanks, comment and number") {
  CHECK(text::IniTrimmed(" \t a b\r") == "a b");
  CHECK(text::IniTrimmed("\xE3\x80\x80") == "\xE3\x80\x80");  // a full-width space is no blank here
  CHECK(text::IniWithoutComment("12 ; the first page") == "12");
  CHECK(text::IniWithoutComment("; all comment").empty());
  struct Case {
    const char* digits;
    std::optional<int> number;
  };
  for (const Case& row : {Case{"0", 0}, Case{"007", 7}, Case{"999999999", 999999999}, Case{"1000000000", {}},
                          Case{"", {}}, Case{"-1", {}}, Case{"+1", {}}, Case{"1 2", {}}, Case{"12a", {}}}) {
    CAPTURE(std::string(row.digits));
    CHECK(text::IniNumber(row.digits) == row.number);
  }
}

TEST_CASE("an ini list's pieces are trimmed, empty ones dropped") {
  CHECK(Strings(text::IniPieces(" a | b |  | c ", '|')) == std::vector<std::string>{"a", "b", "c"});
  CHECK(Strings(text::IniPieces("a&b|c", '&')) == std::vector<std::string>{"a", "b|c"});
  CHECK(text::IniPieces(" | ", '|').empty());
}

TEST_CASE("a header key's name and value") {
  struct Case {
    const char* line;
    bool read;
    const char* name = "";
    const char* value = "";
  };
  for (const Case& row : {Case{"Referer: https://a.example/", true, "Referer", "https://a.example/"},
                          Case{" X-A :b: c ", true, "X-A", "b: c"}, Case{"X-Empty:", true, "X-Empty", ""},
                          Case{"no colon", false}, Case{": value", false}, Case{"Two Words: v", false},
                          Case{"X\x7F" ": v", false}, Case{"X\x01" ": v", false}}) {
    CAPTURE(std::string(row.line));
    const std::optional<text::IniHeader> header = text::IniHeaderLine(row.line);
    REQUIRE(header.has_value() == row.read);
    if (!header) continue;
    CHECK(header->name == row.name);
    CHECK(header->value == row.value);
  }
}

}  // namespace
