#pragma once
// The text a search thread is started with: "<index>.N.*" for a built-in site and
// "<23 + j>.N.*<host>" for the j-th extra host.
#include <string>
#include <string_view>

namespace search {

inline constexpr char kJobSeparator[] = ".N.*";
inline constexpr int kFirstExtraHostJob = 24;

std::string BuiltInJobText(int siteIndex);
std::string ExtraHostJobText(int hostPosition, std::string_view host);

struct ParsedJob {
  int siteIndex = 0;
  std::string host;
};

// Reads a job text back: the index is the first piece as a number; the host comes
// from the catalogue for 1..22, from the second piece above 22, and is empty
// otherwise. False when the text has no piece at all.
bool ParseJobText(std::string_view jobText, ParsedJob& job);

}  // namespace search
