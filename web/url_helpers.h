#pragma once
// Taking addresses apart and cutting values out of header text. GBK text, 1-based
// positions; nothing here fails: a missing part gives an empty text or a default.
#include <string>
#include <string_view>

namespace web {

// The text between the first `left` marker (at or after `start`) and the first
// `right` marker after it; empty when either is missing. "#引号" in a marker
// stands for a double quote. ASCII case is ignored unless `caseSensitive`.
std::string TextBetween(std::string_view source, std::string_view left, std::string_view right,
                        int start = 1, bool caseSensitive = false);

// The trimmed text after the first ":", or empty.
std::string ValueAfterColon(std::string_view source);

// Host part of an address, lower-cased. `mainDomainOnly` keeps the last two labels;
// `keepPort` keeps a ":port" suffix.
std::string HostOf(std::string_view address, bool mainDomainOnly, bool keepPort);

// Explicit port, else 443 for https addresses and 80 for the rest.
int PortOf(std::string_view address);

// Object path with query, starting with "/"; "/" when the host is followed by none.
std::string PathOf(std::string_view address);

// `reference` (a link or a Location) made absolute against `base`, the address it
// was found at: "//host/x" takes the base's scheme, "/x" its scheme and host, "x" and
// "?x" the base's directory or path; an address with a scheme stays as it is.
std::string AbsoluteAddress(std::string_view reference, std::string_view base);

// The scheme and host of an address ("https://a.b.com:8080"), lower-cased; empty
// without a scheme.
std::string SchemeAndHostOf(std::string_view address);

}  // namespace web
