// unit-ctl: drives a running unit from outside.
//   unit-ctl [--root DIR] VERB ARGS...
// The unit root is --root, else $UNIT_ROOT, else build/unit (the default of `./unit run`).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fs/unit_root.h"
#include "tools/ctl/verb.h"

int main(int argc, char** argv) {
  int i = 1;
  std::string root = std::getenv("UNIT_ROOT") ? std::getenv("UNIT_ROOT") : "build/unit";
  if (i + 1 < argc && std::string(argv[i]) == "--root") {
    root = argv[i + 1];
    i += 2;
  }
  if (i >= argc) {
    ctl::PrintUsage(stderr);
    return 2;
  }
  root = std::filesystem::absolute(root).lexically_normal().string();
  if (!std::filesystem::is_directory(std::filesystem::path(root) / "run")) {
    std::fprintf(stderr, "unit-ctl: no unit at %s (boot one with ./unit run)\n", root.c_str());
    return 1;
  }
  fs::SetUnitRoot(root);
  setenv("UNIT_ROOT", root.c_str(), 1);
  return ctl::RunVerb(argv[i], ctl::Args(argv + i + 1, argv + argc), stdout);
}
