#pragma once
// What the service checks share: the placeholders every check fills, the reading of
// a protected share whose code the service's anonymous answer cannot test, and a
// fetcher that hands a page over without its HTML comments.
#include <string>
#include <string_view>

#include "links/check_fetcher.h"
#include "links/check_rules.h"
#include "links/check_verdict.h"
#include "links/share_link.h"

namespace links {

// {id} and {code} (UTF-8, percent-encoded for an address; the same text in a JSON
// or form body, as ids and codes are letters and digits), {time} (milliseconds
// since 1970) and {random} (a fresh number).
Vars ShareVars(const ShareLink& share);

// UTF-8 bytes percent-encoded but for letters, digits and "-._~". An id taken from a
// link may be encoded already: `keepPercent` leaves its "%XX" alone.
std::string AddressEncoded(std::string_view utf8, bool keepPercent = false);

// A share whose answer says it wants a code: 需提取码 when the link brings none; with a
// code the service's anonymous answer neither takes nor tests, the share opens as far
// as the check can tell, so 有效.
CheckVerdict ProtectedShare(const StepResult& step, const ShareLink& share);

// `verdict` with `shareName` when it has no name of its own (an earlier step's name).
CheckVerdict WithShareName(CheckVerdict verdict, const std::string& shareName);

// Asks `inner` and takes every "<!-- … -->" out of the body: share pages carry
// commented-out markup (an old password box among it) that must not decide.
class CommentlessFetcher : public CheckFetcher {
 public:
  explicit CommentlessFetcher(CheckFetcher& inner) : inner_(inner) {}
  CheckAnswer Fetch(const CheckRequest& request) override;

 private:
  CheckFetcher& inner_;
};

// `html` without its comments; an unclosed one runs to the end.
std::string WithoutHtmlComments(std::string_view html);

}  // namespace links
