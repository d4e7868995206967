#pragma once
// 常用网盘 of the other-sites window: the share hosts of today's network-disk
// services, added to the extra hosts the user keeps.
#include <span>
#include <string>
#include <string_view>

namespace app {

std::span<const std::string_view> CommonShareHosts();

// `hosts` (separated by ";") with every common share host it does not hold yet added
// at its end, each after a ";" (none is doubled after a ";" already there). A host
// is held when one of the text's hosts is it, spaces and line breaks around it aside.
std::string WithCommonShareHosts(std::string_view hosts);

}  // namespace app
