#include "links/services/share_check_steps.h"

#include <windows.h>

#include <atomic>
#include <utility>

#include "text/code_pages.h"
#include "text/percent_encoding.h"

namespace links {
namespace {

bool Unreserved(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

unsigned long long MillisecondsSince1970() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const unsigned long long ticks = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  constexpr unsigned long long kTicksFrom1601To1970 = 116444736000000000ull;
  return (ticks - kTicksFrom1601To1970) / 10000;
}

// Differs from call to call, also for two calls in the same millisecond.
unsigned long long FreshNumber() {
  static std::atomic<unsigned long long> counter{0};
  return MillisecondsSince1970() * 1000 + (counter++ % 1000);
}

}  // namespace

std::string AddressEncoded(std::string_view utf8, bool keepPercent) {
  return text::PercentEncode(utf8, [keepPercent](unsigned char byte) {
    return !Unreserved(byte) && !(keepPercent && byte == '%');
  });
}

Vars ShareVars(const ShareLink& share) {
  return {
      {"id", AddressEncoded(text::GbkToUtf8(share.shareId), true)},
      {"code", AddressEncoded(text::GbkToUtf8(share.code))},
      {"time", std::to_string(MillisecondsSince1970())},
      {"random", std::to_string(FreshNumber())},
  };
}

CheckVerdict ProtectedShare(const StepResult& step, const ShareLink& share) {
  if (share.code.empty()) return step.verdict;
  CheckVerdict alive = AliveVerdict(step.verdict.shareName);
  alive.message = step.verdict.message;
  return alive;
}

CheckVerdict WithShareName(CheckVerdict verdict, const std::string& shareName) {
  if (verdict.shareName.empty() && (verdict.state == LinkState::Alive || verdict.state == LinkState::NeedsCode ||
                                    verdict.state == LinkState::Dead))
    verdict.shareName = shareName;
  return verdict;
}

std::string WithoutHtmlComments(std::string_view html) {
  std::string kept;
  kept.reserve(html.size());
  size_t at = 0;
  while (at < html.size()) {
    const size_t open = html.find("<!--", at);
    if (open == std::string_view::npos) {
      kept.append(html.substr(at));
      break;
    }
    kept.append(html.substr(at, open - at));
    const size_t close = html.find("-->", open + 4);
    if (close == std::string_view::npos) break;
    at = close + 3;
  }
  return kept;
}

CheckAnswer CommentlessFetcher::Fetch(const CheckRequest& request) {
  CheckAnswer answer = inner_.Fetch(request);
  answer.body = WithoutHtmlComments(answer.body);
  return answer;
}

}  // namespace links
