// Any bytes read as an image pack index (.pak).
#include "platform/pixbase/fuzz/index_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  pixbase::ReadPakIndexInput({data, size});
  return 0;
}
