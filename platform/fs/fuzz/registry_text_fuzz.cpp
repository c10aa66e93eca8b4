// Any bytes read as a registry file (fuzz/registry_text_input.h).
#include "platform/fs/fuzz/registry_text_input.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  fs::ReadRegistryTextInput({data, size});
  return 0;
}
