// The inputs kept for the display library's fuzz targets, replayed through their readers: the
// seeds cut from the sample skin, and every input that once made a target fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/pixbase/fuzz/index_inputs.h"
#include "platform/pixbase/fuzz/picture_draw_input.h"
#include "platform/pixbase/tests/pack_fixture.h"

namespace {

TEST(PixbaseFuzzInputs, PackIndexesReadAsTheirFormatPromises) {
  fs::testing::ReplayKeptFuzzInputs("platform/pixbase", "pak_index", pixbase::ReadPakIndexInput);
  fs::testing::ReplayKeptFuzzInputs("platform/pixbase", "picture_index", pixbase::ReadPictureIndexInput);
}

class PictureDrawFuzzInputs : public pixbase_test::UnitRootTest {};

TEST_F(PictureDrawFuzzInputs, PicturePacksLoadAndDrawWithoutAFault) {
  std::filesystem::create_directories(Root() / "windows");
  std::filesystem::copy_file(LZIP_DLL_PATH, Root() / "windows" / "lzip.dll");
  fs::testing::ReplayKeptFuzzInputs("platform/pixbase", "picture_draw", pixbase::DrawPicturePackInput);
}

}  // namespace
