// The inputs kept for the mirror box's fuzz targets, replayed: their seeds and every input that
// once made one fail.
#include <filesystem>

#include "bluetooth/mirror/fuzz/mirror_inputs.h"
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/kernel/scoped_test_unit.h"

namespace bluetooth {
namespace {

TEST(MirrorFuzzInputs, EveryKeptInputIsTakenWithoutAFault) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  std::filesystem::create_directories(std::filesystem::path(unit.root()) / "NandStore/VRN/Skin");
  fs::testing::ReplayKeptFuzzInputs("bluetooth/mirror", "box_messages", fuzz::ReadModuleBytes);
  // The upload seed ends with a confirmed file.
  const std::filesystem::path received = std::filesystem::path(unit.root()) / "NandStore/OPP_Upgrade.dfu";
  EXPECT_EQ(std::filesystem::exists(received) ? std::filesystem::file_size(received) : 0, 2100u);
  fs::testing::ReplayKeptFuzzInputs("bluetooth/mirror", "hid_areas", fuzz::ReadHidAreaFile);
}

}  // namespace
}  // namespace bluetooth
