#pragma once
// Short texts between GBK (code page 936, named explicitly) and UTF-8, for layers
// below the search's own converters. Characters GBK cannot hold become "?".
#include <string>
#include <string_view>

namespace text {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace text
