#pragma once
// What a check found out about one share. Texts are GBK.
#include <string>

namespace links {

enum class LinkState {
  Unchecked,  // not asked (yet), or a service without a check
  Alive,      // 有效
  NeedsCode,  // 需提取码: alive, but the code is missing or wrong
  Dead,       // 失效, with its kind
  Unknown,    // 未知, with its reason: never read as alive nor as dead
};

enum class DeadKind { None, Cancelled, Expired, Violating, NotFound, Empty };

enum class UnknownReason { None, RateLimited, Captcha, Network, Unrecognised };

struct CheckVerdict {
  LinkState state = LinkState::Unchecked;
  DeadKind dead = DeadKind::None;            // with LinkState::Dead
  UnknownReason unknown = UnknownReason::None;  // with LinkState::Unknown
  std::string message;    // the service's own words (or code), when it gave any
  std::string shareName;  // the share's title, when the answer carried one
};

CheckVerdict AliveVerdict(std::string shareName = {});
CheckVerdict NeedsCodeVerdict(std::string shareName = {});
CheckVerdict DeadVerdict(DeadKind kind, std::string message = {});
CheckVerdict UnknownVerdict(UnknownReason reason, std::string message = {});

// 有效, 需提取码, 失效, 未知; empty for Unchecked.
std::string StateText(LinkState state);
// 已取消, 已过期, 违规, 不存在, 为空; empty for None.
std::string DeadKindText(DeadKind kind);
// 请求过快, 要求验证, 网络错误, 无法识别; empty for None.
std::string UnknownReasonText(UnknownReason reason);
// The state with its kind or reason: "失效·已取消", "未知·请求过快", "有效".
std::string VerdictText(const CheckVerdict& verdict);

}  // namespace links
