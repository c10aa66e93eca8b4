// Replays the fuzz target's inputs through the reader: its seeds, and every input that once made the
// reader fail, kept in tests/fixtures/ after the fault was mended.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/debug_out.h"
#include "framework/fuzz/skin_reader_input.h"

namespace {

std::vector<std::filesystem::path> InputFiles() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {FRAMEWORK_FUZZ_SEEDS_DIR, FRAMEWORK_FIXTURES_DIR}) {
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  return files;
}

TEST(FuzzInputs, EveryKeptInputIsReadToItsEnd) {
  SetDebugOutSink([](std::u16string_view) {});
  const std::vector<std::filesystem::path> files = InputFiles();
  EXPECT_GE(files.size(), 3u) << "the seeds are found";
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ReadSkinReaderInput(bytes);
  }
  SetDebugOutSink(nullptr);
}

}  // namespace
