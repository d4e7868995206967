// The details kept beside the result rows, found through the rows' item data.

#include "doctest.h"
#include "search/row_details.h"
#include "tests/ui/report_list_fixture.h"

TEST_CASE("a row's details are found by its id; ids of cleared rows name nothing, ever") {
  search::RowDetailsStore store;
  CHECK(store.Find(0) == nullptr);
  const search::RowDetailsId first = store.Add({.snippet = "一"});
  const search::RowDetailsId second = store.Add({.snippet = "二"});
  CHECK(first != 0);
  CHECK(first != second);
  REQUIRE(store.Find(second) != nullptr);
  CHECK(store.Find(second)->snippet == "二");
  store.Find(first)->snippet = "改过";
  CHECK(store.Find(first)->snippet == "改过");
  CHECK(store.Find(second + 1) == nullptr);

  store.Clear();
  CHECK(store.Size() == 0);
  const search::RowDetailsId after = store.Add({.snippet = "新"});
  // A row of the old list, or an answer about it arriving late, finds nothing.
  CHECK(store.Find(first) == nullptr);
  CHECK(store.Find(second) == nullptr);
  CHECK(after != first);
  CHECK(after != second);
  REQUIRE(store.Find(after) != nullptr);
  CHECK(store.Find(after)->snippet == "新");
}

TEST_CASE("a found row's snippet goes into its details") {
  const search::FoundRow found{.title = "标题", .link = "http://pan.example/s/1", .snippet = "提取码 abcd"};
  CHECK(search::DetailsOf(found).snippet == "提取码 abcd");
}

TEST_CASE("the details of a list row are the ones its item data names") {
  uitest::ReportList list;
  search::RowDetailsStore store;
  const int withDetails = ui::ListAppendRow(list.Get(), "1", store.Add({.snippet = "摘要一"}));
  const int without = ui::ListAppendRow(list.Get(), "2");
  CHECK(ui::ListGetCell(list.Get(), withDetails, 0) == "1");
  REQUIRE(search::ListRowDetails(store, list.Get(), withDetails) != nullptr);
  CHECK(search::ListRowDetails(store, list.Get(), withDetails)->snippet == "摘要一");
  CHECK(search::ListRowDetails(store, list.Get(), without) == nullptr);
  CHECK(search::ListRowDetails(store, list.Get(), 5) == nullptr);
  CHECK(search::ListRowDetails(store, list.Get(), -1) == nullptr);
  CHECK(ui::ListGetRowData(list.Get(), 7) == 0);
}
