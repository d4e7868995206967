#include "search/engines/html_text.h"
#include "search/engines/result_page_reader.h"
#include "text/gbk_text.h"

namespace search {
namespace {

// One pass can make a new tag out of the pieces around one it removed ("<<em>em>"
// leaves "<em>"): the passes go on until none is left.
std::string WithoutEmphasis(std::string_view title) {
  std::string cleaned(title);
  while (text::FindText(cleaned, "<em>") != -1 || text::FindText(cleaned, "</em>") != -1) {
    cleaned = text::ReplaceAll(text::ReplaceAll(cleaned, "<em>", ""), "</em>", "");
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
