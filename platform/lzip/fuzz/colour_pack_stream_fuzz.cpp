// Any bytes as a colour pack stream that the launcher lets into the image map, through DeCompress.
#include "platform/lzip/fuzz/stream_input.h"

extern "C" int DeCompress(const void* source, uint32_t sourceLength, void* destination, uint32_t* outputLength);

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  lzip::DecompressStreamInput({data, size}, DeCompress);
  return 0;
}
