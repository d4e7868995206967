#include "search/search_run.h"

#include <algorithm>

namespace search {
namespace {

constexpr char kNoteSeparator[] = "　";  // U+3000, as wide as a Chinese character

bool Ended(const std::vector<JobEnd>& ends, JobEnd end) {
  return std::find(ends.begin(), ends.end(), end) != ends.end();
}

}  // namespace

std::string SearchEndNote(std::string_view engineName, const std::vector<JobEnd>& ends) {
  std::string note;
  const auto add = [&note](std::string_view part) {
    note += kNoteSeparator;
    note += part;
  };
  const std::string engine(engineName);
  if (Ended(ends, JobEnd::Blocked)) add(engine + "要求验证，请稍后再试");
  if (Ended(ends, JobEnd::Mismatch)) add(engine + "版式不符，请检查 engines.ini");
  if (Ended(ends, JobEnd::Refused)) add(engine + "拒绝了请求，请稍后再试");
  if (Ended(ends, JobEnd::TooSlow)) add(engine + "页面过慢");
  if (Ended(ends, JobEnd::Stopped)) add("已停止");
  return note;
}

}  // namespace search
