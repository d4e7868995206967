#include <string_view>

#include "links/check_fetcher.h"
#include "text/gbk_text.h"
#include "web/web_request.h"

namespace links {
namespace {

// Where the host of "scheme://host[:port]/..." ends, and where it starts.
struct HostSpan {
  size_t start = 0;
  size_t end = 0;
};

HostSpan HostSpanOf(std::string_view address) {
  const size_t scheme = address.find("://");
  const size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
  size_t end = address.find_first_of("/?#", start);
  if (end == std::string_view::npos) end = address.size();
  return {start, end};
}

// Whether the answer came as HTTP: WinINet passes a reply that is not HTTP at all
// with a status line of its own and no header lines. (A body shorter than it was
// declared the request itself gives up.)
bool CameAsHttp(std::string_view rawHeaders) {
  const size_t lineEnd = rawHeaders.find("\r\n");
  return lineEnd != std::string_view::npos && rawHeaders.substr(lineEnd + 2).find(':') != std::string_view::npos;
}

}  // namespace

web::RequestLimits CheckRequestLimits() {
  web::RequestLimits limits;
  // A check's answer is a small JSON text or one share page; the times stay within
  // the search's own so that a stalled service gives up no later than a page would.
  limits.connectTimeoutMs = 10000;
  limits.sendTimeoutMs = 10000;
  limits.receiveTimeoutMs = 15000;
  limits.responseTimeoutMs = 30000;
  limits.maxBodyBytes = size_t{2} << 20;
  return limits;
}

std::string ReplacedAddress(std::string_view address, const HostReplacements& replacements) {
  const HostSpan span = HostSpanOf(address);
  std::string host = text::LowerAscii(address.substr(span.start, span.end - span.start));
  const size_t colon = host.find(':');
  if (colon != std::string::npos) host.resize(colon);
  const std::string* to = nullptr;
  for (const auto& [from, target] : replacements) {
    if (text::LowerAscii(from) == host) {
      to = &target;
      break;
    }
    if (from.empty() && !to) to = &target;
  }
  if (!to) return std::string(address);
  return "http://" + *to + std::string(address.substr(span.end));
}

WebCheckFetcher::WebCheckFetcher(HostReplacements replacements, web::RequestLimits limits,
                                 const std::atomic<bool>* stop, web::RequestCancel* cancel)
    : replacements_(std::move(replacements)), limits_(std::move(limits)), stop_(stop), cancel_(cancel) {}

CheckAnswer WebCheckFetcher::Fetch(const CheckRequest& request) {
  CheckAnswer answer;
  answer.cookies = request.cookies;
  if ((stop_ && stop_->load()) || (cancel_ && cancel_->Cancelled())) {
    answer.failed = true;
    return answer;
  }
  web::WebRequestOptions options;
  options.method = request.post ? 1 : 0;
  options.postText = request.body;
  options.cookies = request.cookies;  // supplied, even empty: WinINet's own store stays out
  for (const std::string& header : request.headers) {
    options.headers += header;
    options.headers += "\r\n";
  }
  options.noRedirect = true;
  options.limits = limits_;
  options.cancel = cancel_;
  if (stop_) {
    const std::atomic<bool>* stop = stop_;
    auto admit = limits_.admitBody;
    options.limits.admitBody = [stop, admit](size_t bytes) {
      return !stop->load() && (!admit || admit(bytes));
    };
  }
  answer.body = web::WebRequest(ReplacedAddress(request.address, replacements_), options);
  answer.rawHeaders = options.rawHeadersOut;
  answer.status = web::StatusCodeOf(answer.rawHeaders);
  answer.location = web::RedirectLocation(options);
  if (options.cookies) answer.cookies = *options.cookies;
  // A body cut at a limit could read as any state: it counts as no answer.
  answer.failed = answer.status == 0 || options.givenUpOut || !CameAsHttp(answer.rawHeaders) ||
                  (stop_ && stop_->load()) || (cancel_ && cancel_->Cancelled());
  if (answer.failed) answer.body.clear();
  return answer;
}

}  // namespace links
