#pragma once
// The one message box text for the problems found in one of the program's ini files
// (engines.ini, checks.ini): a heading, then each problem's line and reason.
#include <algorithm>
#include <string>
#include <vector>

namespace app {

// Most problems the message lists one by one; it counts the rest.
constexpr size_t kListedProblems = 20;

// `Problem` has `int line` and a GBK `reason`.
template <class Problem>
std::string FileProblemsMessage(std::string heading, const std::vector<Problem>& problems) {
  std::string message = std::move(heading);
  const size_t listed = std::min(problems.size(), kListedProblems);
  for (size_t i = 0; i < listed; ++i) {
    message += "\r\n第 " + std::to_string(problems[i].line) + " 行：" + problems[i].reason;
  }
  if (problems.size() > listed) {
    message += "\r\n\r\n另有 " + std::to_string(problems.size() - listed) + " 处问题没有列出。";
  }
  return message;
}

}  // namespace app
