// url.txt texts through the host splitting and the result-page addresses: every
// address starts with the engine's own address and holds no byte that would end
// the request line early.
#include "search/engines/engine_profiles.h"
#include "search/engines/profile_address.h"
#include "search/query_address.h"
#include "search/site_catalogue.h"
#include "text/gbk_text.h"
#include "tools/fuzz/fuzz_round.h"

namespace fuzz {
namespace {

std::string CatalogueHosts() {
  std::string hosts;
  for (const search::SiteEntry& site : search::SiteCatalogue()) {
    if (!hosts.empty()) hosts += ';';
    hosts += site.host;
  }
  return hosts + ";pan.quark.cn;;alipan.com;中文.网盘;a b;x\r\nHost: evil";
}

MutationVocabulary UrlTextVocabulary() {
  return {{";", ";;", " ", "\r\n", "\t", "%", "%0D%0A", "/", "?", "#", "&", "=", "{site}", "{keyword}", "..",
           "\xA1\xA1", "\xB0", "\x81", "\x7F", "\xFF"}};
}

constexpr size_t kKeywordBytes = 256;

bool HoldsRequestLineBreaker(std::string_view address) {
  for (const char byte : address) {
    const auto value = static_cast<unsigned char>(byte);
    if (value <= 0x20 || value == 0x7F) return true;
  }
  return false;
}

// The part of a profile's address before its first placeholder.
std::string_view FixedStart(const search::EngineProfile& profile) {
  const std::string_view address = profile.address;
  return address.substr(0, address.find('{'));
}

void CheckAddress(Round& round, std::string_view address, std::string_view expectedStart) {
  if (address.substr(0, expectedStart.size()) != expectedStart)
    round.Fail("an address does not start with the engine's address");
  if (HoldsRequestLineBreaker(address)) round.Fail("an address holds a space or control byte");
}

}  // namespace

Round RunAddressRound(const RoundSettings& settings) {
  Round round("url.txt");
  Generator random(settings.seed ^ 0x55524C0000000000ull);
  const std::string valid = CatalogueHosts();
  const MutationVocabulary vocabulary = UrlTextVocabulary();
  const std::string classicStart = "http://www.baidu.com/s?wd=site%3A";
  const auto& profiles = search::BuiltInEngineProfiles();
  for (size_t number = 0; number < settings.inputs; ++number) {
    const std::string urlText = Mutate(valid, random, vocabulary);
    // A keyword is what a one-line box holds: short, whatever its bytes.
    const std::string keyword = Mutate("电影 movie", random, vocabulary).substr(0, kKeywordBytes);
    round.Begin(number, urlText);
    for (const std::string& host : text::SplitText(urlText, ";")) {
      CheckAddress(round, search::FirstPageAddress(host, keyword), classicStart);
      CheckAddress(round, search::NextPageAddress(host, keyword, 50), classicStart);
      const search::EngineProfile& profile = profiles[random.Below(profiles.size())];
      CheckAddress(round, search::ProfilePageAddress(profile, host, keyword, 1 + static_cast<int>(random.Below(3))),
                   FixedStart(profile));
    }
    round.End();
  }
  return round;
}

}  // namespace fuzz
