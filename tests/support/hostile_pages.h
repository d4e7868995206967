#pragma once
// Pages built to make a page reader slow: openings of result blocks that never
// close, tags that never end, emphasis tags nested in each other, "&" without ";",
// links on one endless line, JSON nested deep. Each is one piece repeated to the
// size asked, so that its reading time shows how it grows with the page.
#include <string>
#include <vector>

namespace testsupport {

struct HostileShape {
  std::string name;
  std::string start;   // once, first
  std::string repeat;  // then as often as the size asks
};

std::vector<HostileShape> HostileShapes();

// `shape` grown to at least `bytes` (UTF-8).
std::string HostilePage(const HostileShape& shape, size_t bytes);

// A title of `bytes` in which every pass removing "<em>" leaves another one.
std::string NestedEmphasis(size_t bytes);

}  // namespace testsupport
