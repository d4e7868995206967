#include "search/row_cut.h"

#include "text/gbk_text.h"

namespace search {
namespace {

constexpr std::string_view kCutMark = "…";

}  // namespace

std::string CutOnCharacter(std::string_view gbk, size_t maxBytes) {
  if (gbk.size() <= maxBytes) return std::string(gbk);
  size_t end = 0;
  for (;;) {
    const size_t width = text::IsGbkLeadByte(static_cast<unsigned char>(gbk[end])) && end + 1 < gbk.size() ? 2 : 1;
    if (end + width > maxBytes) break;
    end += width;
  }
  return std::string(gbk.substr(0, end));
}

std::string ShownTitle(std::string title) {
  if (title.size() <= kMaxTitleBytes) return title;
  return CutOnCharacter(title, kMaxTitleBytes - kCutMark.size()) + std::string(kCutMark);
}

std::string ShownLink(std::string link) {
  if (link.size() <= kMaxLinkBytes) return link;
  return CutOnCharacter(link, kMaxLinkBytes);
}

}  // namespace search
