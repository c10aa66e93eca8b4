// Packages that fail a check install nothing: no file changes, no temporary stays, the end screen
// says "Upgrade Failed !" and the microcontroller still hears [6B 00].
#include "refitter/tests/refitter_fixture.h"

namespace refitter::testing {
namespace {

using Edit = void (*)(Bytes& package);

struct BadCase {
  const char* name;
  Edit edit;
};

// Overwrites the whole name field, so nothing of the old name remains. Without the end mark the
// rest is filled with 'x' and the field holds no zero byte. A name longer than the field is cut to
// kNameBytes.
void SetName(Bytes& package, std::size_t entry, std::string_view name, bool endMark = true) {
  EditEntry(package, entry, [&](std::uint8_t* e) {
    std::memset(e, endMark ? 0 : 'x', kNameBytes);
    std::memcpy(e, name.data(), std::min(name.size(), kNameBytes));
  });
}
// Sets one 32-bit field of an entry. EditEntry unscrambles the entry before the write and
// scrambles it again after.
void SetField(Bytes& package, std::size_t entry, std::size_t offset, std::uint32_t value) {
  EditEntry(package, entry, [&](std::uint8_t* e) { WriteLe32(e + offset, value); });
}

// Each edit breaks one thing in an otherwise sound package of three files. The size case uses the
// package's full length, which must run past the end because the data starts behind the header.
// The truncated case stops 10 bytes into the third entry.
const BadCase kBadCases[] = {
    {"NameClimbsOut", [](Bytes& p) { SetName(p, 1, "..\\SysData.dat"); }},
    {"NameWithoutEnd", [](Bytes& p) { SetName(p, 1, "Tuner.exe", false); }},
    {"EmptyName", [](Bytes& p) { SetName(p, 0, ""); }},
    {"OffsetPastTheEnd", [](Bytes& p) { SetField(p, 2, kEntryDataOffset, static_cast<std::uint32_t>(p.size()) + 1); }},
    {"SizePastTheEnd", [](Bytes& p) { SetField(p, 2, kEntrySizeOffset, static_cast<std::uint32_t>(p.size())); }},
    {"CountsWhoseSumWraps",
     [](Bytes& p) {
       // With no font files the 32-bit sum 0xFFFFFFFF + 2 + 0 wraps to 1, which would pass a check
       // made on the sum alone.
       WriteLe32(&p[kRootCountOffset], 0xFFFFFFFF);
       WriteLe32(&p[kSkinCountOffset], 2);
     }},
    {"CountAboveTheCap", [](Bytes& p) { WriteLe32(&p[kSkinCountOffset], kMaxPackageFiles + 1); }},
    {"TruncatedDirectory", [](Bytes& p) { p.resize(kHeaderSize + kEntrySize * 2 + 10); }},
    {"HeaderOf67Bytes", [](Bytes& p) { p.resize(kHeaderSize - 1); }},
};

class RefitterBadPackageTest : public RefitterTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RefitterBadPackageTest, InstallsNothingAndEndsWithUpgradeFailed) {
  vrk::PackageContents contents;
  contents.root = {{"Tuner.exe", Pattern(5000, 1)}, {"Movix.exe", Pattern(6000, 2)}};
  contents.skin = {{"Radio.inf", Pattern(700, 3)}};
  std::string error;
  auto package = vrk::BuildPackage(contents, &error);
  ASSERT_TRUE(package) << error;
  GetParam().edit(*package);
  unit_.PutOnCard(kFixedPackage, *package);
  // The package also brings a Tuner.exe, so the old bytes must survive even where that entry
  // itself is sound.
  unit_.MakeFile("NandStore/VRN/Tuner.exe", Bytes{'o', 'l', 'd'});
  // This is the file "..\\SysData.dat" reaches from the VRN folder.
  unit_.MakeFile("NandStore/SysData.dat", Bytes{'c', 'f', 'g'});
  // Listed after the old files are laid down and before the program starts, as the state to
  // compare with.
  const std::vector<std::string> before = unit_.FlashFiles();
  StartRefitter(0);

  // The worker sends this command before it marks itself finished, so it is awaited before the end
  // screen.
  EXPECT_EQ(AwaitCommands(1), std::vector<Bytes>{Bytes({0x6B, 0x00})});
  AwaitScreen([](const Screen& s) { return ShowsEnd(s, false); }, "Upgrade Failed !");
  EXPECT_EQ(unit_.Content("NandStore/VRN/Tuner.exe"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(unit_.Content("NandStore/SysData.dat"), (Bytes{'c', 'f', 'g'}));
  std::vector<std::string> after = unit_.FlashFiles();
  std::erase_if(after, [](const std::string& f) { return f == "VRN/Skin" || f == "VRN/Font"; });
  EXPECT_EQ(after, before) << "nothing new, no temporary";
  EXPECT_FALSE(LogLinesWith("package refused").empty());
}

INSTANTIATE_TEST_SUITE_P(BadPackages, RefitterBadPackageTest, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace refitter::testing
