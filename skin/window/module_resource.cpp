/*
 * Copies an RCDATA resource of the program's own module into a vector the caller owns; a resource
 * that is missing or can't be locked gives an empty one.
 */
#include "skin/window/module_resource.h"

#include <windows.h>

namespace skin {

std::vector<unsigned char> LoadModuleResource(int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
  if (!bytes) return {};
  return std::vector<unsigned char>(bytes, bytes + SizeofResource(module, found));
}

}  // namespace skin
