/*
 * Covers two separate parts of the search code: the text form of a job, made of a site index, the
 * separator .N.* and a host that may be empty, and the registry that creates and deletes locks.
 * Depending on the index, the parsed host comes from the site catalogue or from the text itself.
 */
#include "doctest.h"
#include "search/search_job.h"
#include "search/search_lock.h"
#include "search/site_catalogue.h"

TEST_CASE("a job text is read back into its site index and host") {
  struct Row { const char* job; bool parsed; int index; std::string host; };
  const Row rows[] = {
      {"7.N.*", true, 7, std::string(search::SiteHost(7))},
      {"22.N.*", true, 22, "gooddisk.com"},
      {"24.N.*extra.example", true, 24, "extra.example"},
      {"25.N.*", true, 25, ""},                      // an empty extra host
      {"26.N.*a.N.*b", true, 26, "a"},               // the host ends at the next separator
      {"0.N.*ignored", true, 0, ""},
      {"-3.N.*ignored", true, -3, ""},
      {"7.9.N.*", true, 7, std::string(search::SiteHost(7))},  // truncated, not rounded
      {"x.N.*host", true, 0, ""},
      {"", false, 0, ""},
  };
  for (const Row& row : rows) {
    CAPTURE(row.job);
    search::ParsedJob job;
    REQUIRE(search::ParseJobText(row.job, job) == row.parsed);
    // An unreadable number still counts as parsed, with index 0. Only the empty text is refused in
    // these rows, and its index and host are not checked.
    if (!row.parsed) continue;
    CHECK(job.siteIndex == row.index);
    CHECK(job.host == row.host);
  }
  CHECK(search::BuiltInJobText(7) == "7.N.*");
  // Position 2 gives index 25, so extra hosts are numbered from 23.
  CHECK(search::ExtraHostJobText(2, "h") == "25.N.*h");
}

TEST_CASE("deleting a lock forgets it, so it is never deleted twice") {
  search::LockRegistry registry;
  search::Lock* first = registry.CreateLock();
  search::Lock* second = registry.CreateLock();
  REQUIRE(registry.Count() == 2);
  { search::LockGuard hold(first); }
  registry.DeleteLock(first, true);
  registry.DeleteLock(first, true);  // already gone: nothing happens
  CHECK(registry.Count() == 1);
  { search::LockGuard hold(second); }  // the other one still works
  // A null lock stands for all that are left: the count falls from 1 to 0.
  registry.DeleteLock(nullptr, false);
  CHECK(registry.Count() == 0);
}
