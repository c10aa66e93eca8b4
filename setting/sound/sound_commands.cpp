/*
 * Maps a button of a sound page to a two-byte command and sends it, and converts a touch on the
 * position grid to a pair of values. SoundButtonCommand only does the mapping, with SoundCode
 * choosing the second byte. SendSoundButtonCommand then looks the pair up in the command tables
 * and sends it by table and entry, so a pair that no table holds is reported through DebugOut and
 * not sent. GridTouchValues stands apart: it works from its arguments alone and sends nothing.
 */
#include "setting/sound/sound_commands.h"

#include <array>

#include "framework/comm_link.h"
#include "framework/debug_out.h"

namespace setting {
namespace {

constexpr std::uint8_t SOUND_GROUP = 0xC0;
constexpr std::uint8_t KEY_GROUP = 0x08;

// Buttons 6..9 around the grid and on the channel pages.
constexpr std::array<std::uint8_t, 4> ARROW_CODES = {0x37, 0x35, 0x34, 0x36};
// The preset cells 20..28.
constexpr std::array<std::uint8_t, 9> PRESET_CODES = {0x40, 0x42, 0x41, 0x46, 0x46, 0x46, 0x43, 0x45, 0x44};
// The subwoofer's buttons 10..16.
constexpr std::array<std::uint8_t, 7> SUBWOOFER_CODES = {0x38, 0x39, 0x3C, 0x3D, 0x3E, 0x3B, 0x3A};

bool ChannelPage(SoundPage page) { return page == SoundPage::Delays || page == SoundPage::Levels || page == SoundPage::Grid; }

// The first code of channel 0's first button, and that of button 48, on a channel page.
std::uint8_t ChannelBase(SoundPage page) {
  return page == SoundPage::Delays ? 0xF0 : page == SoundPage::Levels ? 0xE0 : 0xD0;
}
std::uint8_t SingleChannelCode(SoundPage page) {
  return page == SoundPage::Delays ? 0xFC : page == SoundPage::Levels ? 0xEC : 0xD8;
}

std::optional<std::uint8_t> SoundCode(SoundPage page, std::uint32_t id) {
  if (id == 4) return 0x32;
  if (id == 5) return 0x33;
  const bool channelScreen = page == SoundPage::Delays || page == SoundPage::Levels || page == SoundPage::Grid ||
                             page == SoundPage::Presets;
  if (channelScreen && id >= 6 && id <= 9) return ARROW_CODES[id - 6];
  // On Delays and Levels id 17 matches no later case either, so it has no command there.
  if (id == 17 && page != SoundPage::Delays && page != SoundPage::Levels) return 0x4A;
  if (ChannelPage(page) && id >= 40 && id <= 47) {
    const std::uint32_t channel = (id - 40) / 2;
    const bool first = (id - 40) % 2 == 0;
    // The first button of a pair sends the higher code: on Levels id 42 is channel 1 and gives
    // 0xE0 + 2 + 1 = 0xE3, id 43 gives 0xE2.
    return static_cast<std::uint8_t>(ChannelBase(page) + 2 * channel + (first ? 1 : 0));
  }
  if (ChannelPage(page) && id == 48) return SingleChannelCode(page);
  if (page == SoundPage::Levels && (id == 90 || id == 91)) return id == 90 ? 0xE9 : 0xE8;
  if (page == SoundPage::Delays && (id == 92 || id == 93)) return id == 92 ? 0xFB : 0xFA;
  if (page == SoundPage::Presets && id >= 20 && id <= 28) return PRESET_CODES[id - 20];
  if (page == SoundPage::Subwoofer && id >= 10 && id <= 16) return SUBWOOFER_CODES[id - 10];
  if (page == SoundPage::Choice && id >= 18 && id <= 20) return static_cast<std::uint8_t>(0x4B + (id - 18));
  return std::nullopt;
}

// The entry of a table that holds the pair; the tables' order of entries is theirs.
bool SendFromTables(const McuPair& pair) {
  // The first match wins, so for a pair held by two tables the order of this list decides which
  // entry is sent.
  for (const CommandTable& table : {KeyCommands, GeneralCommands, SoundCommands, DelayCommands}) {
    for (std::size_t entry = 0; entry < table.size(); ++entry) {
      if (table[entry] == pair) {
        SendTableCommand(table, entry);
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::optional<McuPair> SoundButtonCommand(SoundPage page, std::uint32_t id) {
  // Tested before ids 1 and 2, which have a command on every other page.
  if (page == SoundPage::None) return std::nullopt;
  if (id == 1) return McuPair{KEY_GROUP, 0x02};
  if (id == 2) return McuPair{KEY_GROUP, 0x01};
  if (const std::optional<std::uint8_t> code = SoundCode(page, id)) return McuPair{SOUND_GROUP, *code};
  return std::nullopt;
}

void SendSoundButtonCommand(SoundPage page, std::uint32_t id) {
  const std::optional<McuPair> command = SoundButtonCommand(page, id);
  if (!command) return;
  if (!SendFromTables(*command)) {
    DebugOut(u"[Setting] sound page command " + DebugNumber((*command)[1]) + u" is in no command table\r\n");
  }
}

std::optional<GridValues> GridTouchValues(const GridBounds& bounds, int x, int y) {
  if (!(bounds.leftButtonLeft + 56 < x && x < bounds.rightButtonLeft)) return std::nullopt;
  if (!(bounds.topButtonTop + 56 < y && y < bounds.bottomButtonTop)) return std::nullopt;
  // With leftButtonLeft 100, x = 170 gives 28 / 7 = 4. The steps of 7 and 6 pixels are those by
  // which DrawGrid places its marker.
  const int xv = (x - bounds.leftButtonLeft - 42) / 7;
  const int d = y - bounds.topButtonTop - 50;
  // The value grows upwards. The bounds test makes d at least 7, so yv is at most 31; from d = 198
  // on it is negative and becomes 0 before the cast to a byte.
  const int yv = 32 - d / 6;
  return GridValues{static_cast<std::uint8_t>(xv), static_cast<std::uint8_t>(yv < 0 ? 0 : yv)};
}

}  // namespace setting
