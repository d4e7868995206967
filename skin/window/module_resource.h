#pragma once
#include <vector>

namespace skin {

// The bytes of RCDATA resource `id` of the program's module; empty when it has none.
std::vector<unsigned char> LoadModuleResource(int id);

}  // namespace skin
