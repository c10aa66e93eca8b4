// Any bytes read as the demonstration's picture index.
#include "platform/pixbase/fuzz/index_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  pixbase::ReadPictureIndexInput({data, size});
  return 0;
}
