#pragma once
// The inputs kept in the tree for a fuzz target, for the test that replays them through its parser
// in the regular build: the seeds (<folder>/fuzz/seeds/<target>/) and the inputs that once made
// the target fail (<folder>/tests/fixtures/<target>/). The test target is given UNIT_SOURCE_DIR by
// unit_fuzz_replay().
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace fs::testing {

struct KeptInput {
  std::string name;  // folder and file, for the failure message
  std::vector<std::uint8_t> bytes;
};

inline std::vector<KeptInput> KeptFuzzInputs(const std::string& folder, const std::string& target) {
  std::vector<KeptInput> inputs;
  for (const char* kind : {"fuzz/seeds/", "tests/fixtures/"}) {
    const std::filesystem::path dir = std::filesystem::path(UNIT_SOURCE_DIR) / folder / (kind + target);
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(dir, missing)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      inputs.push_back({kind + target + "/" + entry.path().filename().string(),
                        {std::istreambuf_iterator<char>(in), {}}});
    }
  }
  std::sort(inputs.begin(), inputs.end(), [](const KeptInput& a, const KeptInput& b) { return a.name < b.name; });
  return inputs;
}

// Replays every kept input of the target through `read`, which aborts (and so fails the test) on
// an input that the target would report; at least one seed must be there.
template <typename Read>
void ReplayKeptFuzzInputs(const std::string& folder, const std::string& target, Read read) {
  const std::vector<KeptInput> inputs = KeptFuzzInputs(folder, target);
  EXPECT_FALSE(inputs.empty()) << "no seeds of " << target << " in " << folder;
  for (const KeptInput& input : inputs) {
    SCOPED_TRACE(input.name);
    read(std::span<const std::uint8_t>(input.bytes));
  }
}

}  // namespace fs::testing
