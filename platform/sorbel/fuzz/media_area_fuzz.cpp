// Any bytes as the media board's receive area, read through every call of the data library.
#include <cstdlib>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/sorbel/fuzz/media_area_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static kernel::ScopedTestUnit unit;
  if (!unit.ok() || sorbel_fuzz::MediaAreaView() == nullptr) std::abort();
  SorbelInit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  sorbel_fuzz::ReadMediaAreaInput({data, size});
  return 0;
}
