#include "search/query_address.h"

#include "search/text_encoding.h"

namespace search {
namespace {

std::string PageAddress(std::string_view site, std::string_view keywordGbk,
                        std::string_view offset, std::string_view engineHost) {
  std::string address = "http://";
  address += engineHost;
  address += "/s?wd=site%3A";
  address += site;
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
