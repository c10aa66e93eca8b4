// The inputs kept for the colour pack streams' fuzz target, replayed through the built lzip.dll.
#include <gtest/gtest.h>

#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/lzip/fuzz/stream_input.h"
#include "platform/lzip/tests/lzip_dll.h"

namespace {

TEST(LzipFuzzInputs, StreamsLetIntoTheImageMapDecompressToTheirStatedLengthOrFail) {
  static LzipDll dll;
  ASSERT_TRUE(dll.Loaded());
  fs::testing::ReplayKeptFuzzInputs("platform/lzip", "colour_pack_stream", [](std::span<const std::uint8_t> bytes) {
    lzip::DecompressStreamInput(bytes, [](const void* source, uint32_t length, void* destination, uint32_t* output) {
      return dll.DeCompress(source, length, destination, output);
    });
  });
}

}  // namespace
