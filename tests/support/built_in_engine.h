#pragma once
// The built-in engine profiles by name, for tests.
#include <string_view>

#include "doctest.h"
#include "search/engines/engine_profiles.h"

namespace testsupport {

// The built-in profile named `name` (GBK); fails the test case when there is none.
inline const search::EngineProfile& BuiltInEngine(std::string_view name) {
  for (const search::EngineProfile& profile : search::BuiltInEngineProfiles()) {
    if (profile.name == name) return profile;
  }
  FAIL("no built-in profile " << std::string(name));
  return search::ClassicEngineProfile();
}

}  // namespace testsupport
