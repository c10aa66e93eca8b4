// The inputs kept for the copier's fuzz target, installed into a unit root of their own: its seeds
// and every input that once made it fail.
#include <gtest/gtest.h>

#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "refitter/package/fuzz/package_install_input.h"

namespace refitter {
namespace {

TEST(PackageFuzzInputs, EveryKeptPackageInstallsOnlyIntoTheProgramFolders) {
  fs::testing::TempUnitRoot root;
  fs::testing::ReplayKeptFuzzInputs("refitter/package", "package_install", InstallPackageInput);
  // The first seed is a sound package: its files are installed.
  InstallPackageInput(fs::testing::KeptFuzzInputs("refitter/package", "package_install").at(0).bytes);
  EXPECT_TRUE(root.Has("NandStore/VRN/Tuner.exe"));
  EXPECT_TRUE(root.Has("NandStore/VRN/Skin/Radio.inf"));
  EXPECT_TRUE(root.Has("NandStore/VRN/Font/SM.ttf"));
}

}  // namespace
}  // namespace refitter
