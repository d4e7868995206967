/*
 * Plays several file-sharing services from one local HTTP server, so that link checks can run
 * against shares put in chosen states. Answer takes each request: Route reads the path into an
 * Asked (service, step, share id, code), the share table supplies the ShareEntry, and the
 * service's own function writes the reply in that service's format. Faults that are not tied to
 * one service, such as a truncated body or a redirect loop, are produced in Answer itself. The
 * test's calls and the server's threads share the table and the request log under mutex_, which
 * Answer gives up before any delay or wait.
 */
#include "tests/support/share_service_server.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "tests/support/request_arrivals.h"

namespace testsupport {
namespace {

// u8 literals are char8_t in C++20 and do not convert to const char*. The result points at the
// same bytes, so it lives as long as the literal does.
const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Undoes form encoding: "a%2Fb+c" becomes "a/b c".
std::string Decoded(std::string_view encoded) {
  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    // A '%' without two characters after it is kept as it stands, so "50%" stays "50%".
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      // strtol needs a terminated string, which a string_view does not promise, hence the
      // two-character copy.
      decoded.push_back(static_cast<char>(std::strtol(std::string(encoded.substr(i + 1, 2)).c_str(), nullptr, 16)));
      i += 2;
    } else {
      decoded.push_back(encoded[i] == '+' ? ' ' : encoded[i]);
    }
  }
  return decoded;
}

// The decoded value of `name` in a "a=1&b=2" text.
std::string PairValue(std::string_view pairs, std::string_view name) {
  size_t at = 0;
  // With <= the loop also runs once on an empty last piece; substr accepts a start equal to the
  // size, and the next step moves past it and ends the loop.
  while (at <= pairs.size()) {
    size_t end = pairs.find('&', at);
    if (end == std::string_view::npos) end = pairs.size();
    const std::string_view pair = pairs.substr(at, end - at);
    // The '=' must follow the name directly, so asking for "pwd" does not match "pwd_id=5". The
    // size test comes first because it keeps pair[name.size()] in range.
    if (pair.size() > name.size() && pair.starts_with(name) && pair[name.size()] == '=')
      return Decoded(pair.substr(name.size() + 1));
    at = end + 1;
  }
  // A missing name and an empty value look the same to callers, which use that to try a second
  // place.
  return {};
}

// Without a '?' find gives npos and the whole target is the path. The view points into the
// request's target and must not outlive it.
std::string_view PathOf(std::string_view target) { return target.substr(0, target.find('?')); }

std::string QueryValue(std::string_view target, std::string_view name) {
  const size_t query = target.find('?');
  return query == std::string_view::npos ? std::string() : PairValue(target.substr(query + 1), name);
}

// The string value of `"key":"…"` in a JSON body (no escapes in what the checks send).
std::string JsonString(std::string_view body, std::string_view key) {
  // Matches compact JSON only: with a space after the colon, or a value that is not a string, the
  // key counts as absent.
  const std::string opening = "\"" + std::string(key) + "\":\"";
  size_t at = body.find(opening);
  if (at == std::string_view::npos) return {};
  at += opening.size();
  const size_t end = body.find('"', at);
  return end == std::string_view::npos ? std::string() : std::string(body.substr(at, end - at));
}

// Returns the value exactly as sent, without percent-decoding; the BDCLND comparison in Baidu
// relies on that.
std::string CookieValue(std::string_view cookies, std::string_view name) {
  const std::string opening = std::string(name) + "=";
  size_t at = 0;
  while ((at = cookies.find(opening, at)) != std::string_view::npos) {
    // Accepts a hit only at the start of a cookie: in "XBDCLND=1; BDCLND=2" the first hit follows
    // an 'X' and is skipped, the second follows a space and gives "2".
    if (at == 0 || cookies[at - 1] == ' ' || cookies[at - 1] == ';') {
      at += opening.size();
      // For the last cookie find gives npos; the length is then huge and substr clips it to the
      // end of the text.
      return std::string(cookies.substr(at, cookies.find(';', at) - at));
    }
    at += opening.size();
  }
  return {};
}

HttpReply Json(int status, std::string_view body, std::string_view headers = "") {
  return {LocalHttpServer::Response(status, body, headers, "application/json;charset=UTF-8")};
}

HttpReply Html(int status, std::string_view body, std::string_view headers = "") {
  return {LocalHttpServer::Response(status, body, headers, "text/html; charset=utf-8")};
}

HttpReply Redirect(std::string_view location) {
  return {LocalHttpServer::Response(302, "", "Location: " + std::string(location), "")};
}

// 64 MB in pieces of 1 MB with 20 ms after each: a client that reads everything spends at least 64
// * 20 = 1280 ms on it.
constexpr size_t kHugeBytes = size_t{64} << 20;
constexpr size_t kFillerChunkBytes = size_t{1} << 20;
constexpr DWORD kFillerPauseMs = 20;

// `start` and then filler up to 64 MB, piece by piece, never held whole. The pause
// after each megabyte is a real line's (without one, Wine's WinINet reads on while
// bytes are waiting after it was closed).
HttpReply HugeAnswer(const std::string& start) {
  HttpReply reply;
  // The announced length covers `start` as well, so the filler counted below is the total less
  // what is already sent here.
  reply.raw = "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: " +
              std::to_string(kHugeBytes) + "\r\nConnection: close\r\n\r\n" + start;
  // The lambda outlives this call, and copies of it must go on with the same countdown, so the
  // count lives on the heap and is shared.
  auto left = std::make_shared<size_t>(kHugeBytes - start.size());
  reply.stream = [left](std::string& next) {
    const size_t size = std::min(*left, kFillerChunkBytes);
    // False ends the body. The last piece is shorter than the others by the size of `start`.
    if (size == 0) return false;
    next.assign(size, ' ');
    *left -= size;
    Sleep(kFillerPauseMs);
    return true;
  };
  return reply;
}

// An anti-bot gateway's page: a script that would compute a cookie from arg1 and
// load the page again. Every service's host may sit behind one.
constexpr char8_t kJsChallengePage[] =
    u8"<html><script>\nvar arg1='3F5A6C2E8B9D0E1F2A3B4C5D6E7F8091A2B3C4D5';\n"
    u8"var _0x4818=['\\x63\\x6f\\x6f\\x6b\\x69\\x65'];function setCookie(n,v){document.cookie=n+'='+v;}\n"
    u8"(function(){var x=unsbox(arg1);setCookie('acw_sc__v2',hexXor(x,'3000176000856006061501533003690027800375'));"
    u8"document.location.reload();})();\n</script></html>";

// A verification page some gateway puts in front of an API; no service's own layout.
constexpr char8_t kGenericCaptchaPage[] =
    u8"<!DOCTYPE html><html><head><title>安全验证</title></head><body><div id=\"nc_1_wrapper\">"
    u8"<span class=\"nc-lang-cnt\">请按住滑块，拖动到最右边</span></div>"
    u8"<p>访问过于频繁，请完成验证后继续</p></body></html>";

// ---- what each service answers -------------------------------------------------

struct Asked {
  // Stays None when no path matches, which Answer turns into a 404.
  links::Service service = links::Service::None;
  // Tells apart the requests a check makes to one service; ShareEntry's atStep is compared with
  // it.
  std::string step;
  std::string shareId;
  // Some steps carry another token here: the stoken for Quark's detail, the BDCLND cookie for
  // Baidu's list.
  std::string code;  // the extraction code sent ("" none)
};

// Whether the share answers as alive to a request sending `code`: a NeedsCode share
// opens with its own code.
ShareState Effective(const ShareEntry& entry, const std::string& code) {
  // With entry code "ab12", a request sending "ab12" sees Alive, while "zz" or nothing sees
  // NeedsCode. An entry with no code set never opens, since an empty code is not accepted as a
  // match.
  if (entry.state == ShareState::NeedsCode && !code.empty() && code == entry.code) return ShareState::Alive;
  return entry.state;
}

std::string AliyunAnswerBody(const std::string& name, bool hasPassword, bool empty) {
  return "{\"share_name\":\"" + name + "\",\"share_title\":\"" + name + "\",\"file_count\":" +
         (empty ? "0" : "3") + ",\"has_pwd\":" + (hasPassword ? "true" : "false") +
         ",\"file_infos\":" +
         (empty ? "[]" : "[{\"type\":\"folder\",\"file_id\":\"63f0a\",\"file_name\":\"" + name + "\"}]") +
         ",\"creator_name\":\"u***9\",\"expiration\":\"\",\"updated_at\":\"2026-11-02T08:00:00.000Z\",\"vip\":\"non-vip\"}";
}

// Route fills in no code for this service. A protected share is not an error here: it answers 200
// with its name and files, and only has_pwd tells it from an open one.
HttpReply Aliyun(const Asked&, const ShareEntry& entry, ShareState state, const std::string& name) {
  switch (state) {
    case ShareState::Alive: return Json(200, AliyunAnswerBody(name, entry.state == ShareState::NeedsCode, false));
    case ShareState::NeedsCode: return Json(200, AliyunAnswerBody(name, true, false));
    case ShareState::Empty: return Json(200, AliyunAnswerBody(name, false, true));
    case ShareState::Cancelled:
      return Json(400, R"({"code":"ShareLink.Cancelled","message":"share_link is cancelled by the creator"})");
    case ShareState::Violating:
      return Json(400, R"({"code":"ShareLink.Forbidden","message":"share_link is forbidden"})");
    case ShareState::Expired: return Json(400, R"({"code":"ShareLink.Expired","message":"share_link is expired"})");
    case ShareState::NotFound:
      return Json(404, R"({"code":"NotFound.ShareLink","message":"The resource share_link cannot be found"})");
    case ShareState::RateLimited:
      // The wait of 1500 is given both in the message and in the header; keep the two equal.
      return Json(429, Utf8(u8R"({"code":"TooManyRequests","message":"请求过快，请等待 1500 毫秒后再请求"})"),
                  "x-retry-after: 1500");
    case ShareState::Captcha: return Html(200, Utf8(kGenericCaptchaPage));
    // An empty reply tells Answer that the service has no form for this state, and Answer then
    // sends an unknown layout instead.
    default: return {};
  }
}

// An empty share differs in two places that must agree, the list and _total.
std::string QuarkDetailBody(const std::string& name, int status, bool partialViolation, bool empty) {
  return std::string("{\"status\":200,\"code\":0,\"message\":\"ok\",\"data\":{\"is_owner\":0,\"share\":{\"title\":\"") +
         name + "\",\"status\":" + std::to_string(status) +
         ",\"partial_violation\":" + (partialViolation ? "true" : "false") + "},\"list\":" +
         (empty ? "[]" : "[{\"fid\":\"9c1f\",\"file_name\":\"" + name + ".mkv\",\"dir\":false,\"size\":1048576}]") +
         ",\"is_expire\":false},\"metadata\":{\"_total\":" + (empty ? "0" : "1") + "}}";
}

// The HTTP status is repeated inside the body, while `code` carries the actual reason. Uc uses the
// same error format.
HttpReply QuarkError(int httpStatus, int code, const char8_t* message) {
  return Json(httpStatus, "{\"status\":" + std::to_string(httpStatus) + ",\"code\":" + std::to_string(code) +
                              ",\"message\":\"" + Utf8(message) + "\",\"data\":null}");
}

// Answers two requests in turn: token, which takes the passcode and hands out an stoken, and then
// detail, which lists the files.
HttpReply Quark(const Asked& asked, const ShareEntry&, ShareState state, const std::string& name) {
  if (asked.step == "token") {
    switch (state) {
      case ShareState::NeedsCode:
        // Effective has already turned a right code into Alive, so a code that is still here is a
        // wrong one.
        return asked.code.empty() ? QuarkError(400, 41008, u8"需要提取码") : QuarkError(400, 41007, u8"提取码错误");
      case ShareState::Cancelled: return QuarkError(400, 41012, u8"分享已取消");
      case ShareState::Expired: return QuarkError(400, 41019, u8"分享已过期");
      case ShareState::NotFound: return QuarkError(404, 41006, u8"分享不存在");
      case ShareState::RateLimited: return Json(429, R"({"status":429,"code":429,"message":"too many requests"})");
      case ShareState::Captcha: return Html(200, Utf8(kGenericCaptchaPage));
      // Violating and Empty shares also get a token; only the detail step shows what is the matter
      // with them. The stoken ends in characters that need escaping in a query: for share "abc" it
      // is "stabc+/=", and if sent unescaped it is recorded as "stabc /=", because Decoded reads
      // '+' as a space.
      default:
        return Json(200, "{\"status\":200,\"code\":0,\"message\":\"ok\",\"data\":{\"subscribed\":false,\"stoken\":\"st" +
                             asked.shareId + "+/=\",\"share_type\":1,\"title\":\"" + name +
                             "\",\"expired_type\":1,\"expired_at\":4102444800000}}");
    }
  }
  // Here asked.code is the stoken, not the passcode, so a NeedsCode share normally still arrives
  // as NeedsCode and is listed by the default case. Refusals belong to the token step.
  switch (state) {
    case ShareState::Violating: return Json(200, QuarkDetailBody(name, 3, true, false));
    case ShareState::Empty: return Json(200, QuarkDetailBody(name, 1, false, true));
    default: return Json(200, QuarkDetailBody(name, 1, false, false));
  }
}

// Unlike Quark, one request carries the passcode and returns the list, so violation and emptiness
// have to show in this single answer.
HttpReply Uc(const Asked& asked, const ShareEntry&, ShareState state, const std::string& name) {
  switch (state) {
    case ShareState::NeedsCode:
      return asked.code.empty() ? QuarkError(400, 41008, u8"需要提取码") : QuarkError(400, 41007, u8"提取码错误");
    case ShareState::Cancelled: return QuarkError(400, 41012, u8"分享已取消");
    case ShareState::Expired: return QuarkError(400, 41019, u8"分享已过期");
    case ShareState::Violating: return QuarkError(400, 41010, u8"分享内容违规");
    case ShareState::NotFound: return QuarkError(404, 41006, u8"分享不存在");
    case ShareState::RateLimited: return Json(429, R"({"status":429,"code":429,"message":"too many requests"})");
    case ShareState::Captcha: return Html(200, Utf8(kGenericCaptchaPage));
    // Serves Alive and Empty; an empty share has both an empty list and a total of 0.
    default: {
      const bool empty = state == ShareState::Empty;
      return Json(200, "{\"status\":200,\"code\":0,\"message\":\"ok\",\"data\":{\"detail_info\":{\"share\":{\"title\":\"" +
                           name + "\",\"status\":1},\"list\":" +
                           (empty ? "[]" : "[{\"fid\":\"5e0d\",\"file_name\":\"" + name + ".mp4\",\"dir\":false}]") +
                           "},\"total\":" + (empty ? "0" : "1") + "}}");
    }
  }
}

// The one XML answer among the services: a reader that expects JSON from Tianyi must cope with it
// for a share that does not exist.
HttpReply TianyiXmlError(int httpStatus, const char* code, const char8_t* message) {
  return {LocalHttpServer::Response(httpStatus,
                                    std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<error><code>") + code +
                                        "</code><message>" + Utf8(message) + "</message></error>",
                                    "", "application/xml;charset=UTF-8")};
}

// On success res_code is the number 0, while the errors below put a string in the same field, some
// of them with HTTP status 200.
HttpReply Tianyi(const Asked&, const ShareEntry&, ShareState state, const std::string& name) {
  switch (state) {
    case ShareState::Alive:
    // A protected share gives the same details as an open one and differs only in needAccessCode.
    // Once the right code is sent, Effective makes it Alive and the field becomes 0.
    case ShareState::NeedsCode:
      return Json(200, "{\"res_code\":0,\"res_message\":\"" + std::string(Utf8(u8"成功")) +
                           "\",\"accessCode\":\"\",\"creator\":{\"nickName\":\"t***\"},\"expireTime\":0,\"expireType\":1,"
                           "\"fileId\":\"61213\",\"fileName\":\"" +
                           name + "\",\"isFolder\":true,\"needAccessCode\":" +
                           (state == ShareState::NeedsCode ? "1" : "0") +
                           ",\"shareId\":12345678,\"shareMode\":1,\"shareType\":1}");
    case ShareState::NotFound: return TianyiXmlError(400, "ShareNotFound", u8"分享链接不存在");
    case ShareState::Expired: return Json(200, Utf8(u8R"({"res_code":"ShareExpiredError","res_message":"分享已过期"})"));
    case ShareState::Violating:
      return Json(200, Utf8(u8R"({"res_code":"ShareAuditNotPass","res_message":"分享审核不通过"})"));
    case ShareState::RateLimited: return Json(429, R"({"res_code":"RequestTooFast","res_message":"too fast"})");
    case ShareState::Captcha: return Html(200, Utf8(kGenericCaptchaPage));
    // Cancelled and Empty end here, which is why StatesOf leaves them out for this service.
    default: return {};
  }
}

// The state number appears twice, in shareinfo and directly under data, as a string both times;
// both come from `shareState`, so they cannot disagree.
std::string SnapBody(const std::string& name, int shareState, const char8_t* forbidReason, bool empty) {
  const std::string state = std::to_string(shareState);
  return "{\"state\":true,\"error\":\"\",\"errno\":0,\"data\":{\"userinfo\":{\"user_id\":\"3301\"},\"shareinfo\":{"
         "\"share_title\":\"" +
         name + "\",\"share_state\":\"" + state + "\",\"forbid_reason\":\"" + Utf8(forbidReason) +
         "\",\"file_size\":\"1048576\",\"receive_count\":\"12\"},\"count\":" + (empty ? "0" : "1") +
         ",\"list\":" + (empty ? "[]" : "[{\"fid\":\"2871\",\"n\":\"" + name + ".iso\",\"s\":1048576}]") +
         ",\"share_state\":\"" + state + "\"}}";
}

// Failures come with HTTP status 200, rate limiting included, so only `state` and `errno` reveal
// them. `data` is an array here but an object on success.
HttpReply Pan115Error(int errnoValue, const char8_t* error) {
  return Json(200, "{\"state\":false,\"error\":\"" + std::string(Utf8(error)) + "\",\"errno\":" +
                       std::to_string(errnoValue) + ",\"data\":[]}");
}

HttpReply Pan115(const Asked& asked, const ShareEntry&, ShareState state, const std::string& name) {
  switch (state) {
    case ShareState::Alive: return Json(200, SnapBody(name, 1, u8"", false));
    case ShareState::Empty: return Json(200, SnapBody(name, 1, u8"", true));
    // The list still comes with an expired share: only its share_state says so.
    case ShareState::Expired: return Json(200, SnapBody(name, 7, u8"链接已过期", false));
    case ShareState::NeedsCode:
      // No code and a wrong code have different numbers, so a check can tell "ask for a code" from
      // "the code is bad".
      return asked.code.empty() ? Pan115Error(4100012, u8"请输入访问码") : Pan115Error(4100008, u8"访问码错误");
    case ShareState::Cancelled: return Pan115Error(4100010, u8"分享已取消");
    case ShareState::NotFound: return Pan115Error(4100009, u8"链接不存在或已被删除");
    case ShareState::RateLimited: return Pan115Error(990009, u8"访问过于频繁，请稍后再试");
    case ShareState::Captcha: return Html(200, Utf8(kGenericCaptchaPage));
    default: return {};
  }
}

// The randsk a verify with the right code hands back, and which the list wants as BDCLND.
std::string BaiduRandsk(const std::string& shareId) { return "rk" + shareId + "%2Fz"; }

// Covers three requests: verify takes the code, list wants the cookie that verify set, and the
// share page explains a refusal that list leaves open.
HttpReply Baidu(const Asked& asked, const ShareEntry& entry, ShareState state, const std::string& name) {
  if (asked.step == "verify") {
    // Only these two states fail a verify. Any other one passes, even a cancelled share, whose
    // trouble shows up at the later steps.
    if (state == ShareState::RateLimited) return Json(200, R"({"errno":-62,"err_msg":"","request_id":7})");
    if (state == ShareState::NeedsCode) return Json(200, R"({"errno":-9,"err_msg":"","request_id":7})");
    // For share "1abc" this is "rk1abc%2Fz". The list compares the cookie with it byte for byte,
    // so a client that decodes it to "rk1abc/z" on the way is refused.
    const std::string randsk = BaiduRandsk(asked.shareId);
    return Json(200, "{\"errno\":0,\"err_msg\":\"\",\"request_id\":7,\"randsk\":\"" + randsk + "\"}",
                "Set-Cookie: BDCLND=" + randsk + "; path=/; domain=.baidu.com");
  }
  // Effective cannot open a protected share at this step, because asked.code holds the cookie and
  // not the extraction code. The state is therefore worked out again from the entry, overriding
  // the one passed in.
  if (asked.step == "list") {
    // A protected share lists nothing until a verify with its code set BDCLND.
    if (entry.state == ShareState::NeedsCode)
      state = asked.code == BaiduRandsk(asked.shareId) ? ShareState::Alive : ShareState::NeedsCode;
    switch (state) {
      case ShareState::Alive:
        return Json(200, "{\"errno\":0,\"request_id\":8,\"server_time\":1767225600,\"title\":\"/" + name +
                             "\",\"list\":[{\"fs_id\":\"7781\",\"server_filename\":\"" + name +
                             "\",\"isdir\":\"1\"}],\"share_id\":501,\"uk\":1102}");
      case ShareState::NeedsCode: return Json(200, R"({"errno":-12,"request_id":8})");
      case ShareState::Expired: return Json(200, R"({"errno":-8,"request_id":8})");
      case ShareState::NotFound: return Json(200, R"({"errno":105,"request_id":8})");
      case ShareState::RateLimited: return Json(200, R"({"errno":-62,"request_id":8})");
      case ShareState::Captcha:
        return Redirect("https://passport.baidu.com/static/passpc-account/html/verify.html?u=https%3A%2F%2Fpan.baidu.com");
      default:  // the list does not say why: the share page does
        return Json(200, R"({"errno":-21,"request_id":8})");
    }
  }
  // The share page, for what the list does not tell.
  switch (state) {
    case ShareState::Cancelled:
      return Html(200, Utf8(u8"<html><body><div class=\"share-error-left\"><div id=\"share_nofound_des\">"
                            u8"啊哦，你来晚了，分享的文件已经被取消了，下次要早点哟。</div></div></body></html>"));
    case ShareState::Violating:
      return Html(200, Utf8(u8"<html><body><div class=\"share-error-left\"><div id=\"share_nofound_des\">"
                            u8"此链接分享内容可能因为涉及侵权、色情、反动、低俗等信息，无法访问！</div></div></body></html>"));
    default: return Html(200, "<html><body><div id=\"layoutMain\"></div></body></html>");
  }
}

HttpReply Pan123(const Asked& asked, const ShareEntry& entry, ShareState state, const std::string& name) {
  // The info request carries no code and only reports whether one is needed. NotFound, RateLimited
  // and Captcha show at this step alone; the list step answers them like a normal share.
  if (asked.step == "info") {
    switch (state) {
      case ShareState::NotFound:
        return Json(200, Utf8(u8R"({"code":5103,"message":"分享页面不存在","data":null})"));
      case ShareState::RateLimited: return Json(429, R"({"code":429,"message":"too many requests"})");
      case ShareState::Captcha: return Html(200, Utf8(kGenericCaptchaPage));
      default:
        return Json(200, "{\"code\":0,\"message\":\"ok\",\"data\":{\"ShareKey\":\"" + asked.shareId +
                             "\",\"ShareName\":\"" + name + "\",\"HasPwd\":" +
                             (entry.state == ShareState::NeedsCode ? "true" : "false") +
                             ",\"Expired\":false}}");
    }
  }
  switch (state) {
    case ShareState::NeedsCode:
      // A missing code and a wrong code share the number 5103, which the info step also uses for a
      // missing share; only the message separates the three.
      return Json(200, asked.code.empty() ? Utf8(u8R"({"code":5103,"message":"请输入提取码","data":null})")
                                          : Utf8(u8R"({"code":5103,"message":"提取码错误","data":null})"));
    case ShareState::Empty: return Json(200, R"({"code":0,"message":"ok","data":{"Next":"-1","Len":0,"InfoList":[]}})");
    default:
      return Json(200, "{\"code\":0,\"message\":\"ok\",\"data\":{\"Next\":\"-1\",\"Len\":1,\"InfoList\":[{\"FileId\":"
                       "1357,\"FileName\":\"" +
                           name + ".zip\",\"Type\":0,\"Size\":1048576}]}}");
  }
}

// A 蓝奏云 file page; the real pages carry commented-out markup, a password box among it.
std::string LanzouPage(const std::string& name, bool password) {
  // The head holds a script and 600 spaces, and then comes a commented-out password box, all of it
  // on both kinds of page. A reader that just searches for "passwddiv" would take every page for a
  // protected one.
  std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + name +
                     Utf8(u8" - 蓝奏云</title>\n<link rel=\"stylesheet\" href=\"/css/s.css\">\n") +
                     "<script>var pgs;var ajaxdata = '?ctdf';function down_p(){}" + std::string(600, ' ') +
                     "</script>\n</head><body>\n<!--<div id=\"passwddiv\"><input id=\"pwd\"></div>-->\n";
  if (password) {
    page += Utf8(u8"<div id=\"passwddiv\"><div class=\"passwddiv-input\"><input type=\"text\" id=\"pwd\" "
                 u8"placeholder=\"输入密码\"></div><div class=\"passwddiv-btn\" id=\"sub\">确定</div></div>\n");
  } else {
    // The description of an open file mentions entering a password on purpose, so that wording
    // alone must not mark a page as protected either.
    page += "<div class=\"d\"><div class=\"d2\"><div id=\"file\"><div class=\"fileinfo\"><span class=\"n_file_infos\">" +
            name + Utf8(u8".zip</span></div><div class=\"n_box_des\">文件描述：输入密码后可见的说明</div>") +
            "</div></div></div>\n";
  }
  return page + "</body></html>";
}

// The notices differ only in their text; the markup and the status 200 are the same for each.
HttpReply LanzouMessage(const char8_t* message) {
  return Html(200, std::string("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><div class=\"off\">"
                               "<div class=\"off0\"><div class=\"off1\"></div></div><div class=\"off2\">") +
                       Utf8(message) + "</div></div></body></html>");
}

HttpReply Lanzou(const Asked&, const ShareEntry&, ShareState state, const std::string& name) {
  switch (state) {
    case ShareState::Alive: return Html(200, LanzouPage(name, false));
    case ShareState::NeedsCode: return Html(200, LanzouPage(name, true));
    case ShareState::Cancelled: return LanzouMessage(u8"来晚啦...文件取消分享了");
    case ShareState::NotFound: return LanzouMessage(u8"文件不存在，或已删除");
    case ShareState::Expired: return LanzouMessage(u8"文件链接失效，请获取新链接");
    case ShareState::Captcha: return Html(200, Utf8(kJsChallengePage));
    // Violating, Empty and RateLimited have no page here and become an unknown layout in Answer.
    default: return {};
  }
}

using ServiceAnswer = HttpReply (*)(const Asked&, const ShareEntry&, ShareState, const std::string&);

// The null for other services is what makes Answer reply 404, so a new service needs a case here
// besides its paths in Route.
ServiceAnswer AnswerOf(links::Service service) {
  switch (service) {
    case links::Service::Aliyun: return Aliyun;
    case links::Service::Quark: return Quark;
    case links::Service::Uc: return Uc;
    case links::Service::Tianyi: return Tianyi;
    case links::Service::Pan115: return Pan115;
    case links::Service::Baidu: return Baidu;
    case links::Service::Pan123: return Pan123;
    case links::Service::Lanzou: return Lanzou;
    default: return nullptr;
  }
}

// Which service and step a request is, read from its path, and what it asks about.
// 百度's and 蓝奏云's pages both sit at short paths: `isBaiduShare` tells them apart.
template <typename IsBaiduShare>
Asked Route(const HttpRequestRecord& request, IsBaiduShare isBaiduShare) {
  // These views point into `request`. Asked holds strings of its own, so its contents stay valid
  // independently of them.
  const std::string_view target = request.target;
  const std::string_view path = PathOf(target);
  const std::string& body = request.body;
  Asked asked;
  if (path == "/adrive/v3/share_link/get_share_by_anonymous") {
    asked = {links::Service::Aliyun, "share", QueryValue(target, "share_id"), {}};
    // The id may come in the query or in the JSON body; the query wins.
    if (asked.shareId.empty()) asked.shareId = JsonString(body, "share_id");
  } else if (path == "/1/clouddrive/share/sharepage/token") {
    asked = {links::Service::Quark, "token", JsonString(body, "pwd_id"), JsonString(body, "passcode")};
  } else if (path == "/1/clouddrive/share/sharepage/detail") {
    asked = {links::Service::Quark, "detail", QueryValue(target, "pwd_id"), QueryValue(target, "stoken")};
  } else if (path == "/1/clouddrive/share/sharepage/v2/detail") {
    asked = {links::Service::Uc, "detail", JsonString(body, "pwd_id"), JsonString(body, "passcode")};
  } else if (path == "/api/open/share/getShareInfoByCodeV2.action") {
    // "CODE" or "CODE（访问码：PWD）"
    const std::string shareCode = QueryValue(target, "shareCode");
    // Stops at the first byte that is no ASCII letter or digit. For "abc123（访问码：x7k2）" that is the
    // wide bracket, giving idEnd 6 and the id "abc123". The cast matters because the bytes of that
    // bracket can be negative as char, which isalnum does not accept.
    size_t idEnd = 0;
    while (idEnd < shareCode.size() && std::isalnum(static_cast<unsigned char>(shareCode[idEnd]))) ++idEnd;
    std::string code;
    const std::string marker = Utf8(u8"访问码：");
    if (const size_t at = shareCode.find(marker); at != std::string::npos) {
      // In that example what follows the marker is "x7k2）", and cutting at the closing bracket
      // leaves "x7k2". Without a closing bracket the rest is taken whole.
      code = shareCode.substr(at + marker.size());
      code = code.substr(0, code.find(Utf8(u8"）")));
    }
    asked = {links::Service::Tianyi, "info", shareCode.substr(0, idEnd), code};
  } else if (path == "/webapi/share/snap") {
    asked = {links::Service::Pan115, "snap", QueryValue(target, "share_code"), QueryValue(target, "receive_code")};
  } else if (path == "/share/verify") {
    // The code is taken from the form body first and from the query only when the body has none.
    std::string code = PairValue(body, "pwd");
    if (code.empty()) code = QueryValue(target, "pwd");
    // The API gets the id without its leading 1, whereas the share page's path has it: surl=abc
    // and /s/1abc both become "1abc". Shares must be registered with the 1.
    asked = {links::Service::Baidu, "verify", "1" + QueryValue(target, "surl"), code};
  } else if (path == "/share/list") {
    asked = {links::Service::Baidu, "list", "1" + QueryValue(target, "shorturl"),
             CookieValue(request.Header("Cookie"), "BDCLND")};
  } else if (path == "/api/share/info") {
    asked = {links::Service::Pan123, "info", QueryValue(target, "shareKey"), {}};
  } else if (path == "/b/api/share/get") {
    asked = {links::Service::Pan123, "list", QueryValue(target, "shareKey"), QueryValue(target, "SharePwd")};
  } else if (path.starts_with("/s/") && isBaiduShare(std::string(path.substr(3)))) {
    asked = {links::Service::Baidu, "page", std::string(path.substr(3)), {}};
  } else if (path.size() > 1) {
    // Takes whatever path is left over, so it has to stay behind every other test. A bare "/"
    // matches nothing and leaves the service None.
    asked = {links::Service::Lanzou, "page", std::string(path.substr(1)), {}};
  }
  return asked;
}

}  // namespace

// The event is manual-reset and starts unsignalled, so a single SetEvent releases all Silent
// requests at once, and those that begin to wait later too.
ShareServiceServer::ShareServiceServer()
    : closing_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      server_([this](const HttpRequestRecord& request) { return Answer(request); }) {}

ShareServiceServer::~ShareServiceServer() {
  // Silent requests wait on this event without a timeout; if it were not set first, joining their
  // threads would never finish.
  SetEvent(closing_.Get());
  // server_ goes first (declared last), joining its threads while the event stands.
}

// Replaces the whole entry if the share was already set; nothing of the old one is merged in.
void ShareServiceServer::Set(links::Service service, const std::string& shareId, ShareEntry entry) {
  std::lock_guard lock(mutex_);
  shares_[{service, shareId}] = std::move(entry);
}

// Leaves the locking to the other overload, so it must not hold mutex_ when calling it.
void ShareServiceServer::Set(links::Service service, const std::string& shareId, ShareState state) {
  ShareEntry entry;
  entry.state = state;
  Set(service, shareId, std::move(entry));
}

// Shares forgotten here answer as NotFound from then on. The request log stays; ClearRequests
// empties that.
void ShareServiceServer::Clear() {
  std::lock_guard lock(mutex_);
  shares_.clear();
}

std::vector<ShareRequest> ShareServiceServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<ShareRequest> ShareServiceServer::RequestsOf(links::Service service) const {
  std::vector<ShareRequest> of;
  // Requests() returns a copy made under the lock, so its elements can be moved out without
  // touching the log or holding the mutex while filtering.
  for (ShareRequest& request : Requests())
    if (request.service == service) of.push_back(std::move(request));
  return of;
}

void ShareServiceServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

// Switches two logs together, the one kept here and the server's own. Requests already noted are
// kept. The inner block ends the lock before the call into server_.
void ShareServiceServer::SetRecording(bool on) {
  {
    std::lock_guard lock(mutex_);
    recording_ = on;
  }
  server_.SetRecording(on);
}

// Without a name of its own, share "abc" is called "资料合集-abc", so a test can predict it. Names go
// into JSON and HTML unescaped, and so must not contain quotes, backslashes or markup.
std::string ShareServiceServer::NameOf(const std::string& shareId, const ShareEntry& entry) {
  return entry.name.empty() ? std::string(Utf8(u8"资料合集-")) + shareId : entry.name;
}

// Lists the states a service can express in its own format, and has to be kept in step with the
// answer functions. The states Answer produces for any service, such as Garbage or Silent, are not
// included.
std::vector<ShareState> ShareServiceServer::StatesOf(links::Service service) {
  using S = ShareState;
  switch (service) {
    case links::Service::Aliyun:
      return {S::Alive, S::NeedsCode, S::Cancelled, S::Expired, S::Violating, S::NotFound, S::Empty, S::RateLimited,
              S::Captcha};
    case links::Service::Quark:
      return {S::Alive, S::NeedsCode, S::Cancelled, S::Expired, S::Violating, S::NotFound, S::Empty, S::RateLimited,
              S::Captcha};
    case links::Service::Uc:
      return {S::Alive, S::NeedsCode, S::Cancelled, S::Expired, S::Violating, S::NotFound, S::Empty, S::RateLimited,
              S::Captcha};
    case links::Service::Tianyi:
      return {S::Alive, S::NeedsCode, S::Expired, S::Violating, S::NotFound, S::RateLimited, S::Captcha};
    case links::Service::Pan115:
      return {S::Alive, S::NeedsCode, S::Cancelled, S::Expired, S::NotFound, S::Empty, S::RateLimited, S::Captcha};
    case links::Service::Baidu:
      return {S::Alive, S::NeedsCode, S::Cancelled, S::Expired, S::Violating, S::NotFound, S::RateLimited, S::Captcha};
    case links::Service::Pan123:
      return {S::Alive, S::NeedsCode, S::NotFound, S::Empty, S::RateLimited, S::Captcha};
    case links::Service::Lanzou:
      return {S::Alive, S::NeedsCode, S::Cancelled, S::Expired, S::NotFound, S::Captcha};
    default: return {};
  }
}

HttpReply ShareServiceServer::Answer(const HttpRequestRecord& request) {
  // Taken before the lock, so that waiting for another request does not distort the measured
  // spacing.
  const double arrivedMs = NowMs();
  std::unique_lock lock(mutex_);
  // The lambda reads shares_ without locking because mutex_ is already held here.
  Asked asked = Route(request, [this](const std::string& id) {
    return shares_.count({links::Service::Baidu, id}) > 0 || !shares_.count({links::Service::Lanzou, id});
  });
  ShareEntry entry;
  // A share that was never set answers as NotFound. The entry is copied, so Set or Clear may
  // change the table once the lock is gone.
  entry.state = ShareState::NotFound;
  if (const auto found = shares_.find({asked.service, asked.shareId}); found != shares_.end()) entry = found->second;
  // Noted before the delay below, so a test can see a request while its answer is still being held
  // back.
  if (recording_) {
    requests_.push_back({asked.service, asked.step, asked.shareId, asked.code, request.Header("Cookie"), arrivedMs,
                         request});
  }
  // From here on the reply may sleep or wait; holding the mutex would stall the other requests and
  // the test's own calls.
  lock.unlock();

  if (entry.delayMs > 0) Sleep(entry.delayMs);
  const ServiceAnswer answer = AnswerOf(asked.service);
  if (!answer) return Html(404, "<html>no such page</html>");
  const std::string name = NameOf(asked.shareId, entry);
  // An empty atStep applies the entry to every step. With atStep "detail", a Quark token request
  // gets `elsewhere` instead, so the trouble can be placed late in a check.
  const bool stepMeant = entry.atStep.empty() || entry.atStep == asked.step;
  // The raw text is sent in place of a whole response, so it must include its own status line and
  // headers.
  if (!entry.raw.empty() && stepMeant) return {entry.raw};
  const ShareState state = stepMeant ? Effective(entry, asked.code) : entry.elsewhere;
  switch (state) {
    case ShareState::UnknownLayout:
      // Well-formed content with none of the fields or elements that the answer functions write.
      return asked.service == links::Service::Lanzou
                 ? Html(200, "<!DOCTYPE html><html><body><div id=\"app\"></div><script src=\"/v3/app.js\"></script></body></html>")
                 : Json(200, R"({"result":"ok","payload":{"kind":"share","version":3,"items":[{"k":1}]}})");
    case ShareState::EmptyAnswer: return Json(200, "");
    // The length 9 is given because the text begins with a zero byte, which would otherwise end
    // the string at once.
    case ShareState::Garbage: return {LocalHttpServer::Response(200, std::string("\x00\x01\xfe\xff{[\"\x8f\x90", 9), "", "")};
    case ShareState::CutJson:
    case ShareState::Huge: {
      // Some answer functions look at entry.state as well as at the state passed in, so the copy
      // has to say Alive in both places to get a normal answer.
      ShareEntry alive = entry;
      alive.state = ShareState::Alive;
      const std::string whole = answer(asked, alive, ShareState::Alive, name).raw;
      // Drops the headers and the blank line after them, because the shortened body gets new ones.
      // A JSON body of 200 bytes is cut to its first 100.
      const size_t bodyAt = whole.find("\r\n\r\n") + 4;
      const std::string body = whole.substr(bodyAt);
      // A page is cut ahead of the markup its reader looks for.
      const std::string start = body.substr(0, asked.service == links::Service::Lanzou ? body.find("<body>") : body.size() / 2);
      return state == ShareState::Huge ? HugeAnswer(start) : Json(200, start);
    }
    // Points back at the very address that was asked for, so a client that follows by repeating
    // its request arrives here again.
    case ShareState::RedirectLoop: return Redirect("http://" + request.Header("Host") + request.target);
    case ShareState::JsChallenge: return Html(200, Utf8(kJsChallengePage));
    case ShareState::Silent:
      // Keeps this request's thread busy until the server is destroyed; the client has to give up
      // by its own timeout.
      WaitForSingleObject(closing_.Get(), INFINITE);
      return {"", true};
    case ShareState::ServerError: return Html(500, "<html><body><h1>500 Internal Server Error</h1></body></html>");
    // The header promises 4000 bytes but only five follow, unlike CutJson, where the short body is
    // sent as a response of its own.
    case ShareState::Dropped: return {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 4000\r\n\r\n{\"sta", true};
    default: break;
  }
  HttpReply reply = answer(asked, entry, state, name);
  // A state the service has no answer of its own for reads as a layout no check knows.
  if (reply.raw.empty()) return Json(200, R"({"result":"ok","payload":{"kind":"share","version":3}})");
  return reply;
}

}  // namespace testsupport
