// Any bytes as an update package, opened and installed by the copier.
#include <stdlib.h>

#include <filesystem>

#include "platform/fs/unit_root.h"
#include "refitter/package/fuzz/package_install_input.h"

namespace {
std::string root;  // removed when the fuzzer ends
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Each install flushes the disk: a unit root in memory keeps the runs fast.
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  root = (base / "package-fuzz-XXXXXX").string();
  if (::mkdtemp(root.data()) == nullptr) std::abort();
  fs::SetUnitRoot(root);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  refitter::InstallPackageInput({data, size});
  return 0;
}
