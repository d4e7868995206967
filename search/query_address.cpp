#include "search/query_address.h"

#include "search/text_encoding.h"
#include "text/percent_encoding.h"

namespace search {

// Line breaks, tabs, spaces and the other control bytes are percent-encoded, so a
// host taken from url.txt cannot add header lines to the request. A host written in
// Chinese goes as UTF-8, percent-encoded, like the keyword beside it: the engine reads
// the address as UTF-8, and raw GBK bytes would reach the network calls in the
// system's code page.
std::string SiteForAddress(std::string_view site) {
  return text::PercentEncode(GbkToUtf8(site),
                             [](unsigned char byte) { return byte <= 0x20 || byte >= 0x7F; });
}

namespace {

std::string PageAddress(std::string_view site, std::string_view keywordGbk,
                        std::string_view offset, std::string_view engineHost) {
  std::string address = "http://";
  address += engineHost;
  address += "/s?wd=site%3A";
  address += SiteForAddress(site);
  address += "%20";
  address += EncodeQuery(keywordGbk, true, true);
  address += "&pn=";
  address += offset;
  address += "&rn=50&ie=utf-8&rsv_page=1";
  return address;
}

}  // namespace

std::string FirstPageAddress(std::string_view site, std::string_view keywordGbk,
                             std::string_view engineHost) {
  return PageAddress(site, keywordGbk, "0", engineHost);
}

std::string NextPageAddress(std::string_view site, std::string_view keywordGbk, int offset,
                            std::string_view engineHost) {
  return PageAddress(site, keywordGbk, std::to_string(offset), engineHost);
}

}  // namespace search
