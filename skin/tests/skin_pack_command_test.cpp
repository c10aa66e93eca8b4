// The skin-pack command, run as a build would run it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/lzip/lzip_format.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/picture_pack_format.h"
#include "skin/drawn_images.h"
#include "skin/png_images.h"
#include "skin/tests/skin_fixture.h"

namespace {

class SkinPackCommandTest : public skin_test::SkinFolderTest {
 public:
  int Run(const std::string& arguments) {
    // The shell splits the arguments, so a path with a space in it would arrive as two.
    int status = std::system((std::string(SKIN_PACK_PATH) + " " + arguments + " 2>/dev/null").c_str());
    // An exit code is 0 to 255, so -1 can only mean that the command did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // A file that cannot be opened gives an empty vector, because the stream iterator then starts at
  // its end.
  static std::vector<unsigned char> ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // A folder of PNG images for one colour.
  std::string ImageFolder(const std::string& name, skin::Rgba tint) {
    auto folder = Root() / name;
    std::filesystem::create_directories(folder);
    // One image with alpha and one without, so that each pack has to hold both pixel formats. The
    // tests below rely on these names and sizes.
    for (const auto& image : {skin::RoundedPanel("BUTTON_ok", 40, 20, 6, tint), skin::Backdrop("bg_x", 16, 8, tint, {}, 1)})
      EXPECT_TRUE(skin::WritePng((folder / (image.name + ".png")).string(), image));
    return folder.string();
  }
};

TEST_F(SkinPackCommandTest, WritesAnIndexAndAColourPackPerFolder) {
  std::string red = ImageFolder("red", {200, 0, 0});
  std::string blue = ImageFolder("blue", {0, 0, 200});
  EXPECT_EQ(Run("--pak " + SkinHostPath("Movix_Red.pak") + " " + SkinHostPath("Movix_Red.dat") + "=" + red + " " +
                SkinHostPath("Movix_blue.dat") + "=" + blue),
            0);
  // The pixels take 40 x 20 x 3 + 16 x 8 x 2 = 2656 bytes, which fit in 4096.
  std::vector<unsigned char> region(4096);
  ASSERT_EQ(Mem_ImageResLoad(SkinUnitPath("Movix_Red.pak").c_str(), 0, region.data()), 1);
  int width = 0, height = 0;
  EXPECT_EQ(GetFileInfo("BUTTON_ok", 0, &width, &height), 1);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 20);
  EXPECT_TRUE(std::filesystem::exists(SkinHostPath("Movix_blue.dat")));
}

TEST_F(SkinPackCommandTest, RawDataIsTheBackgroundFile) {
  std::string folder = ImageFolder("bg", {0, 100, 0});
  ASSERT_EQ(Run("--raw --pak " + SkinHostPath("bg.pak") + " " + SkinHostPath("bg.dat") + "=" + folder), 0);
  ASSERT_EQ(Bg_ImageResLoad(SkinUnitPath("bg.pak").c_str()), 1);
  // Raw: 40 x 20 x 3 bytes of the button (it has alpha), 16 x 8 x 2 of the backdrop.
  EXPECT_EQ(std::filesystem::file_size(SkinHostPath("bg.dat")), 2400u + 256u);
  // TearDown unloads only the image packs, so the test drops the background index itself.
  pixbase::UnloadBackgroundIndex();
}

TEST_F(SkinPackCommandTest, APicturePackHoldsEachPictureAsAStreamOfItsOwn) {
  std::string folder = ImageFolder("pictures", {0, 100, 200});
  ASSERT_EQ(Run("--pictures --pak " + SkinHostPath("2600_Demo.pak") + " " + SkinHostPath("2600_Demo.dat") + "=" + folder), 0);
  const auto index = ReadHostFile(SkinHostPath("2600_Demo.pak"));
  const auto entries = pixbase::DecodePictureIndex(index);
  ASSERT_TRUE(entries.has_value());
  // The checks by position below need both entries to exist.
  ASSERT_EQ(entries->size(), 2u);
  const auto data = ReadHostFile(SkinHostPath("2600_Demo.dat"));
  for (const auto& entry : *entries) {
    // The range is checked before the stream is read, as the next step points straight into the
    // data.
    ASSERT_LE(std::size_t{entry.offset} + entry.length, data.size()) << entry.name;
    const auto stated = lzip::StatedOutputLength(data.data() + entry.offset, entry.length);
    // Each stream states the size of its own picture only: at 3 and 2 bytes a pixel, 2400 for the
    // panel and 256 for the backdrop.
    EXPECT_EQ(stated, pixbase::ImageDataBytes(entry.format, entry.width, entry.height)) << entry.name;
  }
  // The order is part of the check: "BUTTON_ok" comes first, as in a byte-wise sort ('B' is 0x42,
  // 'b' 0x62), while a sort that ignores case would put "bg_x" first.
  EXPECT_EQ((*entries)[0].name, "BUTTON_ok");
  EXPECT_EQ((*entries)[0].format, pixbase::PixelFormat::Rgb565A8) << "a panel is transparent outside its corners";
  EXPECT_EQ((*entries)[1].name, "bg_x");
  EXPECT_EQ((*entries)[1].format, pixbase::PixelFormat::Rgb565);
  // The second stream starts right where the first one, at offset 0, ends, with no padding between
  // them.
  EXPECT_EQ((*entries)[1].offset, (*entries)[0].length);
  EXPECT_EQ(Run("--pictures --pak " + SkinHostPath("X.pak") + " a.dat=" + folder + " b.dat=" + folder), 2)
      << "one data file";
  // Pictures and raw data exclude each other, even with a single data file.
  EXPECT_EQ(Run("--pictures --raw --pak " + SkinHostPath("X.pak") + " a.dat=" + folder), 2);
}

// A command line that is refused exits with 2, and one that is accepted but whose work fails exits
// with 1.
TEST_F(SkinPackCommandTest, FailuresAndWrongCommandLines) {
  std::string red = ImageFolder("red", {200, 0, 0});
  std::string pak = SkinHostPath("X.pak");
  EXPECT_EQ(Run(""), 2);
  EXPECT_EQ(Run("--pak " + pak), 2);                                    // no colour
  EXPECT_EQ(Run("--pak " + pak + " --level 13 a.dat=" + red), 2);       // no such level
  EXPECT_EQ(Run("--pak " + pak + " --bogus a.dat=" + red), 2);
  EXPECT_EQ(Run("--pak " + pak + " a.dat=" + (Root() / "none").string()), 1);  // no images
  // The 2656 bytes of pixels cannot fit in a region of 100.
  EXPECT_EQ(Run("--pak " + pak + " --region 100 " + SkinHostPath("a.dat") + "=" + red), 1);  // too large
  // Every run above that names an index names this one, so a single check shows that none of them
  // left it behind.
  EXPECT_FALSE(std::filesystem::exists(pak));
}

}  // namespace
