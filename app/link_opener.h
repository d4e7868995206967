#pragma once
// Opening a result's link in the user's browser. A link comes from a web page, so
// only web addresses are handed to the system; anything else is refused.
#include <functional>
#include <string>
#include <string_view>

namespace app {

// What opens an address: the browser in the program, a recorder in tests.
using LinkOpener = std::function<void(const std::string& address)>;

// The address to open for `link`: empty (refused) unless it begins with http:// or
// https:// (in any case). Spaces, control bytes, quotes and angle brackets are
// percent-encoded, so the address stays one address wherever it is passed on.
std::string BrowserAddress(std::string_view link);

// Opens `address` with the user's default browser.
void OpenInBrowser(const std::string& address);

}  // namespace app
