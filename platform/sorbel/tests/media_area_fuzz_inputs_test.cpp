// The inputs kept for the media area's fuzz target, read through every call of the library: its
// seeds and every input that once made it fail.
#include <gtest/gtest.h>

#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/sorbel/fuzz/media_area_input.h"

namespace {

TEST(MediaAreaFuzzInputs, EveryKeptAreaIsReadThroughEveryCall) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  ASSERT_NE(sorbel_fuzz::MediaAreaView(), nullptr);
  SorbelInit();
  fs::testing::ReplayKeptFuzzInputs("platform/sorbel", "media_area", sorbel_fuzz::ReadMediaAreaInput);
  // The last whole state in the area is the sample medium (a write under way after it is not taken).
  EXPECT_EQ(GetMusicDirTotal(), 2);
}

}  // namespace
