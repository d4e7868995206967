// Prints an executable's version resource the way Windows reads it (the file
// properties dialog uses the same calls), one "key=value" line each:
//   fixed.file, fixed.product                 the numeric versions, a.b.c.d
//   string.FileVersion, string.ProductVersion in the first translation's string table
// Exits 1 when the file has no readable version resource.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string FourPart(DWORD most, DWORD least) {
  char text[64];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(HIWORD(most)),
                static_cast<unsigned>(LOWORD(most)), static_cast<unsigned>(HIWORD(least)),
                static_cast<unsigned>(LOWORD(least)));
  return text;
}

bool QueryString(std::vector<char>& block, const char* table, const char* name, std::string& value) {
  std::string path = std::string("\\StringFileInfo\\") + table + "\\" + name;
  void* data = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), path.c_str(), &data, &length) || data == nullptr) return false;
  value.assign(static_cast<const char*>(data));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: version_probe FILE.exe\n");
    return 2;
  }
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(argv[1], &ignored);
  if (size == 0) return 1;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(argv[1], 0, size, block.data())) return 1;

  void* data = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\", &data, &length) || length < sizeof(VS_FIXEDFILEINFO)) return 1;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
  if (fixed->dwSignature != VS_FFI_SIGNATURE) return 1;
  std::printf("fixed.file=%s\n", FourPart(fixed->dwFileVersionMS, fixed->dwFileVersionLS).c_str());
  std::printf("fixed.product=%s\n", FourPart(fixed->dwProductVersionMS, fixed->dwProductVersionLS).c_str());

  struct Translation {
    WORD language;
    WORD codePage;
  };
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &data, &length) ||
      length < sizeof(Translation))
    return 1;
  const auto* translation = static_cast<const Translation*>(data);
  char table[16];
  std::snprintf(table, sizeof table, "%04x%04x", translation->language, translation->codePage);
  for (const char* name : {"FileVersion", "ProductVersion"}) {
    std::string value;
    if (!QueryString(block, table, name, value)) return 1;
    std::printf("string.%s=%s\n", name, value.c_str());
  }
  return 0;
}
