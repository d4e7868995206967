#include "search/engines/html_text.h"

#include <array>
#include <cstdint>

#include "search/text_encoding.h"

namespace search {
namespace {

struct NamedEntity {
  std::string_view name;
  char value;
};

constexpr std::array kNamedEntities{
    NamedEntity{"amp", '&'},  NamedEntity{"lt", '<'},   NamedEntity{"gt", '>'},
    NamedEntity{"quot", '"'}, NamedEntity{"apos", '\''}, NamedEntity{"nbsp", ' '},
};

constexpr size_t kLongestReference = 10;  // "&#x10FFFF;" and every name above fit

bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

int HexValue(char ch) {
  if (IsAsciiDigit(ch)) return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// A character of the first plane as UTF-8.
std::string Utf8Of(uint32_t codePoint) {
  std::string utf8;
  if (codePoint < 0x80) {
    utf8 += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
    utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
    utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return utf8;
}

// The GBK text of a numeric reference's character. A no-break space is a plain
// space (GBK has none); zero, surrogates and characters past the first plane (none
// of which GBK holds) become "?".
std::string CharacterAsGbk(uint32_t codePoint) {
  if (codePoint == 0xA0) return " ";
  if (codePoint == 0 || codePoint > 0xFFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return "?";
  if (codePoint < 0x80) return std::string(1, static_cast<char>(codePoint));
  return Utf8ToGbk(Utf8Of(codePoint));
}

// The number of a numeric reference's body ("#39", "#x27"); false when it is none.
bool NumericReference(std::string_view body, uint32_t& codePoint) {
  if (body.size() < 2 || body[0] != '#') return false;
  const bool hex = body[1] == 'x' || body[1] == 'X';
  const std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  uint32_t value = 0;
  for (const char ch : digits) {
    const int digit = hex ? HexValue(ch) : (IsAsciiDigit(ch) ? ch - '0' : -1);
    if (digit < 0) return false;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    if (value > 0x10FFFF) value = 0x110000;  // stays out of range without overflowing
  }
  codePoint = value;
  return true;
}

bool IsWhiteSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

}  // namespace

std::string DecodeHtmlEntities(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (size_t at = 0; at < gbk.size(); ++at) {
    if (gbk[at] != '&') {
      out += gbk[at];
      continue;
    }
    // Looked for only as far as the longest reference reaches: a text of "&" without
    // ";" is read in one pass.
    const size_t near = gbk.substr(at + 1, kLongestReference).find(';');
    const size_t semicolon = near == std::string_view::npos ? near : at + 1 + near;
    if (semicolon == std::string_view::npos) {
      out += '&';
      continue;
    }
    const std::string_view body = gbk.substr(at + 1, semicolon - at - 1);
    uint32_t codePoint = 0;
    bool decoded = false;
    if (NumericReference(body, codePoint)) {
      out += CharacterAsGbk(codePoint);
      decoded = true;
    } else {
      for (const NamedEntity& entity : kNamedEntities) {
        if (body == entity.name) {
          out += entity.value;
          decoded = true;
          break;
        }
      }
    }
    if (decoded) {
      at = semicolon;
    } else {
      out += '&';
    }
  }
  return out;
}

std::string WithoutTags(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  for (size_t at = 0; at < gbk.size();) {
    const bool opensTag = gbk[at] == '<' && at + 1 < gbk.size() &&
                          (IsAsciiLetter(gbk[at + 1]) || gbk[at + 1] == '/' || gbk[at + 1] == '!' ||
                           gbk[at + 1] == '?');
    if (!opensTag) {
      out += gbk[at++];
      continue;
    }
    // A comment may hold ">" of its own.
    const bool comment = gbk.substr(at, 4) == "<!--";
    const size_t end = comment ? gbk.find("-->", at + 4) : gbk.find('>', at + 1);
    if (end == std::string_view::npos) {
      out.append(gbk.substr(at));  // an unfinished tag is text
      break;
    }
    at = end + (comment ? 3 : 1);
  }
  return out;
}

std::string FoldWhiteSpace(std::string_view gbk) {
  std::string out;
  out.reserve(gbk.size());
  bool pendingSpace = false;
  for (const char ch : gbk) {
    if (IsWhiteSpace(ch)) {
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) out += ' ';
    pendingSpace = false;
    out += ch;
  }
  return out;
}

}  // namespace search
