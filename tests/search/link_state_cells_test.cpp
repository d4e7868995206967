#include <string>

#include "doctest.h"
#include "search/result_filter.h"
#include "search/row_details.h"

TEST_CASE("a row's 状态 cell: 待查 while asked, the verdict, a 未知 with a \"?\", nothing when never asked") {
  search::RowDetails details;
  CHECK(search::StateCellText(details).empty());
  details.waiting = true;
  CHECK(search::StateCellText(details) == "待查");
  details.verdict = links::DeadVerdict(links::DeadKind::Cancelled);
  CHECK(search::StateCellText(details) == "失效·已取消");
  details.verdict = links::UnknownVerdict(links::UnknownReason::RateLimited);
  CHECK(search::StateCellText(details) == "? 未知·请求过快");
  details.verdict = links::NeedsCodeVerdict();
  CHECK(search::StateCellText(details) == "需提取码");
}

TEST_CASE("a found row's details read its share: service, id and the code from its title or snippet") {
  search::FoundRow found;
  found.link = "https://pan.baidu.com/s/1AbCdEfGh";
  found.title = "电影";
  found.snippet = "链接 提取码：wx3k";
  const search::RowDetails details = search::DetailsOf(found);
  CHECK(details.share.service == links::Service::Baidu);
  CHECK(details.share.shareId == "1AbCdEfGh");
  CHECK(details.share.code == "wx3k");
  CHECK(details.snippet == found.snippet);
}

TEST_CASE("the status line counts the checks once a row was asked") {
  search::LinkTally tally;
  CHECK(search::ResourceCountText(nullptr, tally) == "资源数：0");
  tally = {.counted = true, .alive = 3, .dead = 2, .waiting = 5};
  CHECK(search::ResourceCountText(nullptr, tally) == "资源数：0　有效 3　失效 2　待查 5");
}
