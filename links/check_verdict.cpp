#include "links/check_verdict.h"

#include <utility>

namespace links {

CheckVerdict AliveVerdict(std::string shareName) {
  CheckVerdict verdict;
  verdict.state = LinkState::Alive;
  verdict.shareName = std::move(shareName);
  return verdict;
}

CheckVerdict NeedsCodeVerdict(std::string shareName) {
  CheckVerdict verdict;
  verdict.state = LinkState::NeedsCode;
  verdict.shareName = std::move(shareName);
  return verdict;
}

CheckVerdict DeadVerdict(DeadKind kind, std::string message) {
  CheckVerdict verdict;
  verdict.state = LinkState::Dead;
  verdict.dead = kind == DeadKind::None ? DeadKind::NotFound : kind;
  verdict.message = std::move(message);
  return verdict;
}

CheckVerdict UnknownVerdict(UnknownReason reason, std::string message) {
  CheckVerdict verdict;
  verdict.state = LinkState::Unknown;
  verdict.unknown = reason == UnknownReason::None ? UnknownReason::Unrecognised : reason;
  verdict.message = std::move(message);
  return verdict;
}

std::string StateText(LinkState state) {
  switch (state) {
    case LinkState::Alive: return "有效";
    case LinkState::NeedsCode: return "需提取码";
    case LinkState::Dead: return "失效";
    case LinkState::Unknown: return "未知";
    case LinkState::Unchecked: break;
  }
  return {};
}

std::string DeadKindText(DeadKind kind) {
  switch (kind) {
    case DeadKind::Cancelled: return "已取消";
    case DeadKind::Expired: return "已过期";
    case DeadKind::Violating: return "违规";
    case DeadKind::NotFound: return "不存在";
    case DeadKind::Empty: return "为空";
    case DeadKind::None: break;
  }
  return {};
}

std::string UnknownReasonText(UnknownReason reason) {
  switch (reason) {
    case UnknownReason::RateLimited: return "请求过快";
    case UnknownReason::Captcha: return "要求验证";
    case UnknownReason::Network: return "网络错误";
    case UnknownReason::Unrecognised: return "无法识别";
    case UnknownReason::None: break;
  }
  return {};
}

std::string VerdictText(const CheckVerdict& verdict) {
  std::string text = StateText(verdict.state);
  std::string detail;
  if (verdict.state == LinkState::Dead) detail = DeadKindText(verdict.dead);
  if (verdict.state == LinkState::Unknown) detail = UnknownReasonText(verdict.unknown);
  if (!detail.empty()) text += "·" + detail;
  return text;
}

}  // namespace links
