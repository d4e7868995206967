#pragma once
// Runs one service's check, with its built-in rules, against the stand-in services:
// every address the check asks goes to the stand-in's host. A table of cases sets
// each share's answer and what the check must read from it.
#include <string>
#include <vector>

#include "links/check_fetcher.h"
#include "links/check_rules.h"
#include "links/check_verdict.h"
#include "links/share_link.h"
#include "tests/support/share_service_server.h"

namespace linktests {

// The names the case tables are written in.
using links::DeadKind;
using links::LinkState;
using links::Service;
using links::UnknownReason;
using testsupport::ShareState;

struct CheckCase {
  const char* what;
  testsupport::ShareEntry share;
  std::string linkCode = {};  // the code the link brings
  links::LinkState state = links::LinkState::Unknown;
  links::DeadKind dead = links::DeadKind::None;              // checked when not None
  links::UnknownReason unknown = links::UnknownReason::None;  // checked when not None
  bool named = false;   // the verdict carries the share's name as the stand-in gives it
  std::string name = {};     // GBK; checked when not empty
  std::string message = {};  // GBK; a part of the verdict's message, checked when not empty
};

// A share answering in `state`, or with `raw` (at `step` alone when one is named).
testsupport::ShareEntry As(testsupport::ShareState state);
testsupport::ShareEntry RawAnswer(std::string raw, std::string step = {});
// A raw JSON answer with that status.
std::string JsonAnswer(int status, const char* gbkBody);

// The answers every reader must take, each read as 未知 (never as alive or dead).
// With `step`, they come at that step alone, after alive answers to the steps before.
std::vector<CheckCase> HostileCases(const std::string& step = {});

class CheckHarness {
 public:
  explicit CheckHarness(links::Service service);

  testsupport::ShareServiceServer& Server() { return server_; }
  const links::CheckRules& Rules() const { return rules_; }
  // A share id of the service's form, distinct per number.
  std::string ShareId(int number) const;
  links::CheckVerdict Check(const std::string& shareId, const std::string& code = {});
  // Each case on a share of its own; a failure names the case.
  void Run(const std::vector<CheckCase>& cases);
  // The share's name as the stand-in gives it, GBK.
  static std::string StandInName(const std::string& shareId);

 private:
  links::Service service_;
  links::CheckRules rules_;
  testsupport::ShareServiceServer server_;
  links::WebCheckFetcher fetcher_;
  int next_ = 0;
};

// The stand-in's shares are named in UTF-8; the program's texts are GBK.
std::string Utf8(const char* gbk);

}  // namespace linktests
