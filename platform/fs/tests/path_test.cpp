/*
 * Checks how unit paths become host paths: the first component picks a volume, and each further
 * one is matched against the host folder without regard to case. The tests run tables of paths
 * through ToHostPath, some in the Existing mode, some in ForCreate and the refused ones in both.
 * The fixture lays out the host tree, and its helper cuts off the unit root so that the tables can
 * hold short relative paths.
 */
#include "platform/fs/path.h"

#include <gtest/gtest.h>

#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

class PathTest : public ::testing::Test {
 protected:
  PathTest() {
    root.MakeFile("NandStore/VRN/Skin/Radio.inf");
    root.MakeFolder("NandStore/VRN/Font");
    root.MakeFile("windows/tahoma.ttf");
    root.MakeFile("card/604@@MCU/mcu.bin");
    // Two folders that differ only in case, as a host may hold them.
    root.MakeFolder("NandStore/twins/Skin");
    // The twins can exist side by side only on a host that tells case apart; the expectations for
    // them rely on that.
    root.MakeFolder("NandStore/twins/SKIN");
  }

  // Gives the host path relative to the unit root, or nullopt when the path is refused. For a root
  // /r, "/r/NandStore/VRN" becomes "NandStore/VRN".
  std::optional<std::string> Relative(std::u16string_view unitPath, Resolve mode = Resolve::Existing) const {
    std::optional<std::string> host = ToHostPath(unitPath, mode);
    if (!host) return std::nullopt;
    // rfind from position 0 can match only at the start, so this is a prefix test. The slash is
    // part of it, so that a sibling folder such as /r2 does not pass for the root /r.
    EXPECT_EQ(host->rfind(root.path() + "/", 0), 0u) << *host;
    return host->substr(root.path().size() + 1);
  }

  testing::TempUnitRoot root;
};

struct Resolution {
  std::u16string_view unitPath;
  const char* host;  // below the unit root
};

TEST_F(PathTest, ResolvesEveryLevelIgnoringCase) {
  // Both slashes separate, runs of them count as one, and one at the end is ignored. The volume
  // Storage Card lies in the host folder card. For "skin" neither twin is an exact match, so SKIN
  // is taken: 'K' (0x4B) sorts before 'k' (0x6B).
  const Resolution cases[] = {
      {u"\\NandStore\\VRN\\Skin\\Radio.inf", "NandStore/VRN/Skin/Radio.inf"},
      {u"\\NandStore\\VRN\\SKIN\\radio.INF", "NandStore/VRN/Skin/Radio.inf"},
      {u"\\nandstore\\vrn\\skin\\Radio.inf", "NandStore/VRN/Skin/Radio.inf"},
      {u"\\NandStore\\VRN\\FONT\\", "NandStore/VRN/Font"},
      {u"\\Storage Card\\604@@MCU\\mcu.bin", "card/604@@MCU/mcu.bin"},
      {u"\\Storage card\\604@@mcu\\MCU.BIN", "card/604@@MCU/mcu.bin"},
      {u"\\storage card\\604@@MCU", "card/604@@MCU"},
      {u"\\STORAGE CARD", "card"},
      {u"\\windows\\tahoma.ttf", "windows/tahoma.ttf"},
      {u"\\Windows\\Tahoma.TTF", "windows/tahoma.ttf"},
      {u"/NandStore/VRN/Skin/Radio.inf", "NandStore/VRN/Skin/Radio.inf"},
      {u"\\\\NandStore\\\\VRN//Skin\\/Radio.inf", "NandStore/VRN/Skin/Radio.inf"},
      {u"\\NandStore", "NandStore"},
      // Of names that differ only in case, the exact spelling wins, else the first in byte order.
      {u"\\NandStore\\twins\\Skin", "NandStore/twins/Skin"},
      {u"\\NandStore\\twins\\SKIN", "NandStore/twins/SKIN"},
      {u"\\NandStore\\twins\\skin", "NandStore/twins/SKIN"},
  };
  for (const Resolution& c : cases) {
    EXPECT_EQ(Relative(c.unitPath), std::optional<std::string>(c.host)) << ToUtf8(c.unitPath);
  }
}

TEST_F(PathTest, RefusesPathsThatLeaveTheirVolume) {
  const std::string hostPathOfRoot = root.Host("NandStore/VRN/Skin/Radio.inf");
  // A ".." is refused even where it would stay inside the volume, as in \NandStore\VRN\.., and so
  // is a single dot. Wildcards are refused too, since a path here must name one entry.
  const std::u16string refused[] = {
      u"\\NandStore\\..\\registry",
      u"\\NandStore\\VRN\\..\\..\\registry",
      u"\\NandStore\\VRN\\..",
      u"\\NandStore\\.\\VRN",
      ToUtf16(hostPathOfRoot),  // a host path names no volume
      u"/tmp",
      u"C:\\NandStore\\VRN",
      u"NandStore\\VRN",        // not absolute
      u"",
      u"\\",
      u"//",
      u"\\Flash\\VRN",          // no such volume
      u"\\NandStore2\\VRN",
      u"\\NandStore\\VRN\\Sk*n",
      u"\\NandStore\\VRN\\Sk?n",
      u"\\NandStore\\a|b",
      u"\\NandStore\\a\nb",
      u"\\NandStore\\VRN\\Skin\\Radio.inf\\x",  // through a file
      u"\\NandStore\\\xD800",                   // an unpaired surrogate
  };
  for (const std::u16string& path : refused) {
    EXPECT_EQ(ToHostPath(path, Resolve::Existing), std::nullopt) << ToUtf8(path);
    // ForCreate relaxes just the need for the last name to exist, so it must refuse these paths as
    // well.
    EXPECT_EQ(ToHostPath(path, Resolve::ForCreate), std::nullopt) << ToUtf8(path);
  }
}

TEST_F(PathTest, ForCreateMatchesTheFolderAndKeepsANewNameAsWritten) {
  // The folders must exist and take their stored spelling. A last name that is there already takes
  // its stored spelling too, and only a new one keeps the caller's, as with New_File.dat and
  // 604@@BT.
  const Resolution cases[] = {
      {u"\\NandStore\\vrn\\SKIN\\New_File.dat", "NandStore/VRN/Skin/New_File.dat"},
      {u"\\NandStore\\VRN\\Skin\\RADIO.INF", "NandStore/VRN/Skin/Radio.inf"},  // exists: its own spelling
      {u"\\NandStore\\VRN\\skin", "NandStore/VRN/Skin"},
      {u"\\Storage Card\\604@@BT", "card/604@@BT"},
  };
  for (const Resolution& c : cases) {
    EXPECT_EQ(Relative(c.unitPath, Resolve::ForCreate), std::optional<std::string>(c.host)) << ToUtf8(c.unitPath);
  }
  EXPECT_EQ(Relative(u"\\NandStore\\VRN\\Skin\\New_File.dat"), std::nullopt);  // Existing wants it there
  // The missing name is a folder in the middle of the path, which ForCreate does not accept.
  EXPECT_EQ(Relative(u"\\NandStore\\Missing\\New_File.dat", Resolve::ForCreate), std::nullopt);
  // Radio.inf is a file, so no new name can go below it.
  EXPECT_EQ(Relative(u"\\NandStore\\VRN\\Skin\\Radio.inf\\New", Resolve::ForCreate), std::nullopt);
}

TEST_F(PathTest, AMissingVolumeFolderResolvesNothing) {
  // Removes the volume's own host folder, to show that a known volume name is not enough and that
  // ForCreate does not stand in for the missing folder.
  std::filesystem::remove_all(root.Host("windows"));
  EXPECT_EQ(ToHostPath(u"\\windows\\tahoma.ttf"), std::nullopt);
  EXPECT_EQ(ToHostPath(u"\\windows\\tahoma.ttf", Resolve::ForCreate), std::nullopt);
}

TEST(PathWithoutRoot, ResolvesNothing) {
  // A plain TEST without the fixture, which would set up a unit root of its own. ForCreate is the
  // more lenient mode, so a refusal there says the most.
  SetUnitRoot("");
  EXPECT_EQ(ToHostPath(u"\\NandStore\\x", Resolve::ForCreate), std::nullopt);
}

}  // namespace
}  // namespace fs
