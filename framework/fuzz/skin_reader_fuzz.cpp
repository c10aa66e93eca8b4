// libFuzzer target for the skin and text file reader.

#include <cstddef>
#include <cstdint>

#include "framework/debug_out.h"
#include "framework/fuzz/skin_reader_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetDebugOutSink([](std::u16string_view) {});  // damaged input is the point; its debug lines are not
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadSkinReaderInput({data, size});
  return 0;
}
