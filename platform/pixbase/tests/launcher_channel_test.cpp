// The programs' channel to the launcher: a program hands a command or a configuration over, the
// launcher (this test process) reads "CommMapFile" as it maps it itself and fetches the
// configuration.
#include "platform/pixbase/launcher_channel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/kernel/section.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/tests/unit_fixture.h"

namespace pixbase_test {
namespace {

using pixbase::kCommMapBytes;
using pixbase::kLauncherCommandBytes;
using pixbase::kSystemConfigBytes;
using Bytes = std::vector<uint8_t>;

// Each byte is 7 more than the one before, modulo 256: seed 0x01 gives 1, 8, 15. Data copied to a
// shifted place therefore does not match, and different seeds tell two images apart.
Bytes Numbered(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
  return bytes;
}

class LauncherChannelTest : public UnitTest {
 protected:
  // "CommMapFile" as the launcher makes it (or opens it when a program came first).
  uint8_t* LauncherView() {
    // Mapped on first use and not in SetUp, so that a test can let a program create the section
    // first. Later calls use the same view.
    if (!view_) {
      const kernel::Handle section = kernel::CreateSection(pixbase::kCommMapName, kCommMapBytes);
      view_ = static_cast<uint8_t*>(kernel::MapSection(section));
    }
    return view_;
  }
  // Returns a copy, so a later write to the section does not change what was read.
  Bytes Read(size_t offset, size_t size) { return {LauncherView() + offset, LauncherView() + offset + size}; }
  void Write(size_t offset, const Bytes& bytes) { std::memcpy(LauncherView() + offset, bytes.data(), bytes.size()); }
  Bytes NoticeMagic() { return Read(pixbase::kNoticeMagicOffset, 4); }

  // Gives its outcome as text because that is what InOtherProcess hands back; empty means the call
  // returned 1.
  static std::string Send(const Bytes& command) {
    return DD_AppSendToCRV(command.data()) == 1 ? "" : "the command was refused";
  }
  static std::string Save(const Bytes& image) {
    return DD_SaveSystemConfig(image.data(), image.size()) == 1 ? "" : "the configuration was refused";
  }
  static Bytes Fetch(int* result) {
    // Filled with 0xEE so that bytes the call did not write can be told from zeros it did.
    Bytes buffer(kSystemConfigBytes, 0xEE);
    *result = DD_GetSystemConfig(buffer.data());
    return buffer;
  }

 private:
  uint8_t* view_ = nullptr;
};

// The four bytes a program leaves at the notice offset. The last two are the same for both
// notices; the first two tell a waiting command from a changed configuration.
const Bytes kCommandWaits = {0x01, 0x00, 0xA5, 0xA5};
const Bytes kConfigChanged = {0x00, 0x01, 0xA5, 0xA5};

TEST_F(LauncherChannelTest, CommandAndItsNoticeAreAllThatIsWritten) {
  // Every byte gets a known value first, so the comparison of the whole section below also finds a
  // stray write outside the command and its notice.
  Write(0, Bytes(kCommMapBytes, 0xEE));
  const Bytes command = Numbered(kLauncherCommandBytes, 0x01);
  EXPECT_EQ(InOtherProcess([&] { return Send(command); }), "");

  Bytes expected(kCommMapBytes, 0xEE);
  std::copy(command.begin(), command.end(), expected.begin() + pixbase::kLauncherCommandOffset);
  std::copy(kCommandWaits.begin(), kCommandWaits.end(), expected.begin() + pixbase::kNoticeMagicOffset);
  EXPECT_EQ(Read(0, kCommMapBytes), expected);
}

TEST_F(LauncherChannelTest, CommandSentBeforeTheLauncherStartedWaitsForIt) {
  // The launcher's view must not be touched before the command is sent, or this process would
  // create the section itself. The first use of the view is the Read after the send.
  const Bytes command = Numbered(kLauncherCommandBytes, 0x40);
  EXPECT_EQ(InOtherProcess([&] { return Send(command); }), "");  // makes "CommMapFile"
  EXPECT_EQ(Read(pixbase::kLauncherCommandOffset, kLauncherCommandBytes), command);
  EXPECT_EQ(NoticeMagic(), kCommandWaits);
}

TEST_F(LauncherChannelTest, SecondCommandReplacesOneNotYetRead) {
  // Every byte is 0x11 while the second command is nearly all zeros, so any byte left over from
  // the first would show. The whole block has to be replaced, not just the two bytes in use.
  Bytes first(kLauncherCommandBytes, 0x11);
  Bytes second(kLauncherCommandBytes, 0);
  second[0] = 0x02;  // 0x302 with no data
  second[1] = 0x03;
  EXPECT_EQ(InOtherProcess([&] { return Send(first); }), "");
  EXPECT_EQ(InOtherProcess([&] { return Send(second); }), "");
  EXPECT_EQ(Read(pixbase::kLauncherCommandOffset, kLauncherCommandBytes), second);
}

TEST_F(LauncherChannelTest, RefusedHandoversWriteNothing) {
  Write(0, Bytes(kCommMapBytes, 0xEE));
  // One byte longer than the largest configuration, so the call with the excessive size still
  // points at memory of that size.
  const Bytes image = Numbered(kSystemConfigBytes + 1, 0x20);
  EXPECT_EQ(DD_AppSendToCRV(nullptr), 0);
  EXPECT_EQ(DD_SaveSystemConfig(nullptr, kSystemConfigBytes), 0);
  EXPECT_EQ(DD_SaveSystemConfig(image.data(), 0), 0);
  EXPECT_EQ(DD_SaveSystemConfig(image.data(), kSystemConfigBytes + 1), 0);
  EXPECT_EQ(DD_GetSystemConfig(nullptr), 0);
  // None of the five refused calls may have changed the section, not even the notice.
  EXPECT_EQ(Read(0, kCommMapBytes), Bytes(kCommMapBytes, 0xEE));
  int result = -1;
  // With nothing handed over the buffer must stay untouched. The result is checked in a statement
  // of its own, after Fetch has set it.
  EXPECT_EQ(Fetch(&result), Bytes(kSystemConfigBytes, 0xEE));
  EXPECT_EQ(result, 0) << "nothing was handed over";
}

TEST_F(LauncherChannelTest, LauncherFetchesTheConfigurationAnotherProcessHandedOver) {
  const Bytes setting = Numbered(kSystemConfigBytes, 0x30);
  // The process that saves is not the one that fetches, so the configuration must live in memory
  // both share.
  EXPECT_EQ(InOtherProcess([&] { return Save(setting); }), "");
  EXPECT_EQ(NoticeMagic(), kConfigChanged);
  int result = 0;
  EXPECT_EQ(Fetch(&result), setting);
  EXPECT_EQ(result, 1);
}

// Tuner hands over its 420-byte copy: the launcher's copy stays whole, the 64 bytes past it (the
// suite's version tag) keep what they held.
TEST_F(LauncherChannelTest, ShortImageKeepsTheBytesPastIt) {
  const Bytes setting = Numbered(kSystemConfigBytes, 0x50);
  const Bytes tuner = Numbered(420, 0x90);
  EXPECT_EQ(InOtherProcess([&] { return Save(setting); }), "");
  EXPECT_EQ(InOtherProcess([&] { return Save(tuner); }), "");

  Bytes expected = tuner;
  // The first 420 bytes come from the later image, the rest from the earlier one. At the seam,
  // byte 419 is 0x05 from the second image and byte 420 is 0xCC from the first; the second image's
  // pattern would have gone on with 0x0C.
  expected.insert(expected.end(), setting.begin() + 420, setting.end());
  int result = 0;
  EXPECT_EQ(Fetch(&result), expected);
  EXPECT_EQ(result, 1);
}

TEST_F(LauncherChannelTest, FirstShortImageStartsFromThePublishedConfiguration) {
  const Bytes published = Numbered(kSystemConfigBytes, 0x70);
  // Nothing was handed over before in this test, so the bytes past 420 can only come from what the
  // launcher published in the section; zeros there would fail the comparison.
  Write(pixbase::kPublishedConfigOffset, published);
  const Bytes tuner = Numbered(420, 0x05);
  EXPECT_EQ(InOtherProcess([&] { return Save(tuner); }), "");

  Bytes expected = tuner;
  expected.insert(expected.end(), published.begin() + 420, published.end());
  int result = 0;
  EXPECT_EQ(Fetch(&result), expected);
}

// The launcher writes a ModeNotice (PostModeNotice: 132 bytes, new ModeCode, ProgramIndex,
// previous ModeCode); a program reads the registration at once.
TEST_F(LauncherChannelTest, RegistrationFollowsTheModeNotice) {
  struct Case {
    // The first three bytes of the notice. The second is the high byte and the first the low byte
    // of the app id, so {0x10, 0x01} gives 0x110 and {0xFE, 0x06} gives 0x6FE; the third is the
    // last mode.
    std::array<uint8_t, 3> notice;
    uint16_t appId;
    uint8_t lastMode;
  };
  const Case cases[] = {
      {{0x00, 0x00, 0x00}, 0x000, 0x00},  // nothing posted yet
      {{0x10, 0x01, 0x20}, 0x110, 0x20},  // Setting in front after Tuner's 0x20
      {{0x20, 0x02, 0xE0}, 0x220, 0xE0},
      {{0xFE, 0x06, 0x12}, 0x6FE, 0x12},  // the navigation ModeCode
      {{0xE3, 0x04, 0xFF}, 0x4E3, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ModeCode 0x" << std::hex << int(c.notice[0]));
    // The whole notice is written anew with zeros after the first three bytes, so nothing of the
    // case before remains.
    Bytes notice(132, 0);
    std::copy(c.notice.begin(), c.notice.end(), notice.begin());
    Write(pixbase::kModeNoticeOffset, notice);
    const uint16_t appId = c.appId;
    const uint8_t lastMode = c.lastMode;
    // The numbers in the failure text are decimal: app id 0x110 would appear as 272.
    EXPECT_EQ(InOtherProcess([appId, lastMode]() -> std::string {
                if (DD_GetRegisterAppId() != appId) return "app id " + std::to_string(DD_GetRegisterAppId());
                if (DD_GetRegisterLastMode() != lastMode) return "last mode " + std::to_string(DD_GetRegisterLastMode());
                return "";
              }),
              "");
  }
}

}  // namespace
}  // namespace pixbase_test
