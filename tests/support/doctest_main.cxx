/*
 * Runs the doctest cases, or a registered child routine when the first argument is --child.
 */
#define DOCTEST_CONFIG_IMPLEMENT
#include "doctest.h"

#include <string_view>

#include "tests/support/child_process.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--child") return testsupport::RunChild(argc, argv);
  return doctest::Context(argc, argv).run();
}
