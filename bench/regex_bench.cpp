// RegexObject over a 1 MB result page with 2,000 results: Create and read every
// group of every match, against the same work done with the COM object directly.
#include <windows.h>
#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "regex/regex_object.h"
#include "tests/regex/result_page.h"

namespace {

constexpr int kResults = 2000;
constexpr int kRounds = 10;

// Each link carries i * 7919, so the addresses are distinct and differ in length. The largest,
// 1999 * 7919 = 15,830,081, still fits an int.
std::string BuildPage() {
  std::vector<regex_test::PageEntry> entries;
  for (int i = 0; i < kResults; ++i)
    entries.push_back({"http://www.example.com/link?url=Qm" + std::to_string(i * 7919),
                       "<em>电影</em>资源合集 第" + std::to_string(i) + "部 百度网盘"});
  // Filler between results, as the engine's abstracts and scripts make pages long.
  std::string between = "<div class=\"c-row\">";
  while (between.size() < 225) between += "网盘分享 size 1.2G 上传于 2019-01-01 ";
  // The loop adds whole phrases, so the filler is at least 225 bytes long before this closing tag.
  between += "</div>\n";
  return regex_test::BuildResultPage(entries, "<html><head><title>网盘</title></head>\n", between)
      .text;
}

// The same work by hand: late-bound calls with member numbers looked up once,
// every group read as a BSTR.
size_t DirectRun(const std::string& page) {
  // Lengths are summed so that every text read is used. This sum counts UTF-16 units while
  // WrapperRun counts bytes, so the two need not be equal.
  size_t sink = 0;
  CLSID classId;
  IDispatch* regExp = nullptr;
  // On failure regExp is still null, so there is nothing to release.
  if (FAILED(CLSIDFromProgID(L"VBScript.RegExp", &classId)) ||
      FAILED(CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&regExp))))
    return 0;
  const auto id = [](IDispatch* object, const wchar_t* name) {
    DISPID member = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
    return member;
  };
  // A property put must pass its value as an argument named DISPID_PROPERTYPUT, hence the one
  // entry in the named-argument array.
  const auto put = [&](const wchar_t* name, VARIANT value) {
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = {&value, &putId, 1, 1};
    regExp->Invoke(id(regExp, name), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &params,
                   nullptr, nullptr, nullptr);
  };
  // The result is initialised, not cleared: whatever it held before must already have been
  // released by the caller. After a failed call it stays VT_EMPTY.
  const auto get = [](IDispatch* object, DISPID member, VARIANT* argument, VARIANT* result) {
    DISPPARAMS params = {argument, nullptr, argument ? 1u : 0u, 0};
    VariantInit(result);
    object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                   &params, result, nullptr, nullptr);
  };
  VARIANT flag;
  flag.vt = VT_BOOL;
  flag.boolVal = VARIANT_TRUE;
  put(L"IgnoreCase", flag);
  put(L"Multiline", flag);
  put(L"Global", flag);
  VARIANT pattern;
  pattern.vt = VT_BSTR;
  // With -1 as the input length the count includes the terminator: a 10-unit pattern gives 11.
  // SysAllocStringLen adds room for a terminator itself, so it is asked for one unit less, and the
  // second conversion still fits.
  const int patternLength = MultiByteToWideChar(936, 0, regex_test::kResultPattern, -1, nullptr, 0);
  pattern.bstrVal = SysAllocStringLen(nullptr, patternLength - 1);
  MultiByteToWideChar(936, 0, regex_test::kResultPattern, -1, pattern.bstrVal, patternLength);
  put(L"Pattern", pattern);
  VariantClear(&pattern);

  VARIANT text;
  text.vt = VT_BSTR;
  // Here the size is explicit, so units counts no terminator and is used as it stands.
  const int units = MultiByteToWideChar(936, 0, page.data(), static_cast<int>(page.size()), nullptr, 0);
  text.bstrVal = SysAllocStringLen(nullptr, units);
  MultiByteToWideChar(936, 0, page.data(), static_cast<int>(page.size()), text.bstrVal, units);
  VARIANT matches;
  VariantInit(&matches);
  DISPPARAMS executeParams = {&text, nullptr, 1, 0};
  regExp->Invoke(id(regExp, L"Execute"), IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                 &executeParams, &matches, nullptr, nullptr);
  // Arguments stay the caller's under COM rules, so the text is freed here, after Execute has
  // returned.
  VariantClear(&text);

  if (matches.vt == VT_DISPATCH) {
    IDispatch* collection = matches.pdispVal;
    VARIANT count;
    get(collection, id(collection, L"Count"), nullptr, &count);
    const DISPID itemId = id(collection, L"Item");
    // DISPID_UNKNOWN marks a number not looked up yet. The first match fills in all three, and
    // later matches reuse them.
    DISPID subMatchesId = DISPID_UNKNOWN;
    DISPID subItemId = DISPID_UNKNOWN;
    DISPID subCountId = DISPID_UNKNOWN;
    VARIANT groups;  // the same for every match
    VariantInit(&groups);
    for (LONG i = 0; i < count.lVal; ++i) {
      VARIANT index;
      index.vt = VT_I4;
      index.lVal = i;
      VARIANT match;
      get(collection, itemId, &index, &match);
      if (subMatchesId == DISPID_UNKNOWN) subMatchesId = id(match.pdispVal, L"SubMatches");
      VARIANT subMatches;
      get(match.pdispVal, subMatchesId, nullptr, &subMatches);
      if (subItemId == DISPID_UNKNOWN) {
        subItemId = id(subMatches.pdispVal, L"Item");
        subCountId = id(subMatches.pdispVal, L"Count");
      }
      if (groups.vt == VT_EMPTY) get(subMatches.pdispVal, subCountId, nullptr, &groups);
      for (LONG g = 0; g < groups.lVal; ++g) {
        VARIANT group;
        // The match has been fetched by now, so its index variant can be reused for the group.
        // Both count from 0, unlike RegexObject, which counts from 1.
        index.lVal = g;
        get(subMatches.pdispVal, subItemId, &index, &group);
        if (group.vt == VT_BSTR) sink += SysStringLen(group.bstrVal);
        VariantClear(&group);
      }
      VariantClear(&subMatches);
      VariantClear(&match);
    }
  }
  // collection is only a borrowed pointer into matches, so this clear gives up its reference and
  // no separate Release is due.
  VariantClear(&matches);
  regExp->Release();
  return sink;
}

// Create runs inside the timed work, as the object's setup does in DirectRun. Without positions,
// at stays 0 and adds nothing to the sum.
size_t WrapperRun(regex::RegexObject& re, const std::string& page, bool positions) {
  size_t sink = 0;
  if (!re.Create(regex_test::kResultPattern, page)) return 0;
  const int groups = re.SubmatchCount();
  int at = 0;
  for (int i = 1; i <= re.MatchCount(); ++i) {
    for (int g = groups; g >= 1; --g) {  // the worker reads the title, then the link
      sink += re.SubmatchText(i, g, positions ? &at : nullptr).size();
      sink += static_cast<size_t>(at > 0);
    }
  }
  return sink;
}

// The fastest of kRounds runs is kept, since interruptions only lengthen a run.
template <typename Work>
double BestMilliseconds(Work work, size_t& sink) {
  double best = 1e300;
  for (int round = 0; round < kRounds; ++round) {
    const double start = bench::NowMs();
    sink += work();
    best = std::min(best, bench::NowMs() - start);
  }
  return best;
}

}  // namespace

int main() {
  const std::string page = BuildPage();
  regex::RegexObject re;  // initialises COM for this thread
  size_t sink = 0;
  // Interleave the two so that neither gets a warmer cache or a quieter machine.
  double direct = 1e300;
  double wrapped = 1e300;
  double withPositions = 1e300;
  // Five passes of ten rounds give 50 runs of each variant, and the minimum is carried across
  // passes.
  for (int pass = 0; pass < 5; ++pass) {
    direct = std::min(direct, BestMilliseconds([&] { return DirectRun(page); }, sink));
    wrapped = std::min(wrapped, BestMilliseconds([&] { return WrapperRun(re, page, false); }, sink));
    withPositions =
        std::min(withPositions, BestMilliseconds([&] { return WrapperRun(re, page, true); }, sink));
  }
  // MatchCount reports on the page from the last WrapperRun, so this must follow the loop.
  std::printf("page: %zu bytes, %d results\n", page.size(), re.MatchCount());
  std::printf("direct COM calls:          %8.2f ms\n", direct);
  std::printf("RegexObject:               %8.2f ms  ratio %.3f (target <= 1.10)\n", wrapped,
              wrapped / direct);
  std::printf("RegexObject with positions:%8.2f ms  ratio %.3f\n", withPositions,
              withPositions / direct);
  // Printing the sum keeps the optimiser from dropping the reads that were timed.
  std::printf("(checksum %zu)\n", sink);
  return 0;
}
