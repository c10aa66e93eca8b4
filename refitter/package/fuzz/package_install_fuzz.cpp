// Any bytes as an update package, opened and installed by the copier.
#include "platform/fs/fuzz/fuzz_unit_root.h"
#include "refitter/package/fuzz/package_install_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fs::fuzz::UseFuzzUnitRoot("package-fuzz", {"NandStore", "card"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  refitter::InstallPackageInput({data, size});
  return 0;
}
