#include "search/engines/html_text.h"
#include "search/engines/result_page_reader.h"

namespace search {
namespace {

// Removing one tag can make a new one out of the pieces around it ("<<em>em>"
// leaves "<em>"), and the title is cleaned until none is left. Neither tag can
// overlap itself or the other, so taking each off the end of the text as it is
// copied leaves what removing them again and again would, in one pass. ("<" is never
// the second byte of a GBK character, so a tag found this way is one.)
std::string WithoutEmphasis(std::string_view title) {
  std::string cleaned;
  cleaned.reserve(title.size());
  for (const char ch : title) {
    cleaned += ch;
    if (ch != '>') continue;
    if (cleaned.ends_with("<em>")) {
      cleaned.resize(cleaned.size() - 4);
    } else if (cleaned.ends_with("</em>")) {
      cleaned.resize(cleaned.size() - 5);
    }
  }
  return cleaned;
}

}  // namespace

std::string CleanTitle(std::string_view titleGbk, TitleClean clean) {
  switch (clean) {
    case TitleClean::Text:
      // Tags first: a "&lt;" in the title is text, and stays "<" after decoding.
      return FoldWhiteSpace(DecodeHtmlEntities(WithoutTags(titleGbk)));
    case TitleClean::Em:
      break;
  }
  return WithoutEmphasis(titleGbk);
}

}  // namespace search
