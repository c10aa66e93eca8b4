/*
 * Turns the shared section into readable text, either block by block with names beside the numbers
 * or as a plain hex dump. DescribeCommMap calls the Describe functions in the order of the block
 * offsets, and they append to one string through Heading and Field. The small helpers above them
 * turn a single value into text and have a fallback for values they do not know, because the
 * section can hold any bits. The map is only read, so a dump leaves the pending bits as they are.
 */
#include "framework/comm_map_dump.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <span>
#include <string_view>

#include "platform/fs/utf.h"

namespace {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Works in two passes: the first only measures the text, the second writes it into a string of
// that size. An error in the first pass gives length 0 and so an empty string.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy, made before that.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The size passed is one more than the text because vsnprintf also writes a terminating zero,
  // which lands on the string's own.
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

// One field: its name in a column, then its value from kValueColumn on.
constexpr std::size_t kValueColumn = 24;

void Field(std::string& out, std::string_view name, const std::string& value) {
  std::string line = "  " + std::string(name);
  // The name is padded to column 24, but at least one space always follows it: "  ModeCode" has 10
  // characters and gets 14 spaces, while a line of 24 or more gets just one.
  line.resize(std::max(line.size() + 1, kValueColumn), ' ');
  out += line + value + "\n";
}

void Heading(std::string& out, const char* block, std::size_t offset) {
  out += Format("%s (+0x%03zX)\n", block, offset);
}

// Takes a plain number rather than a ProgramIndex, since callers also pass bytes straight from the
// section, which may match no program.
const char* ProgramName(unsigned index) {
  switch (index) {
    case PROGRAM_NONE: return "none";
    case PROGRAM_SETTING: return "Setting";
    case PROGRAM_TUNER: return "Tuner";
    case PROGRAM_BLUETOOTH: return "BlueTooth";
    case PROGRAM_MOVIX: return "Movix";
    case PROGRAM_NAVIGATION: return "navigation";
    case PROGRAM_DEMO: return "Demo";
    case PROGRAM_NONE_AFTER_6A: return "none (after 0x6A)";
    default: return "unknown program";
  }
}

std::string ModeCodeText(ModeCode code) {
  const ProgramIndex owner = ProgramOfModeCode(code);
  // PROGRAM_NONE is worded separately, as here it means that no program lists the code: 0x50 gives
  // "0x50 (BlueTooth)" and 0x6A gives "0x6A (no program)".
  return Format("0x%02X (%s)", code, owner == PROGRAM_NONE ? "no program" : ProgramName(owner));
}

// Bytes in hex, 16 a line; the lines after the first start under the first one's value.
std::string Bytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The separator goes before each byte but the first, so the text never ends in a space or an
    // empty line. Bytes 16, 32 and so on start a new line.
    if (i > 0) text += i % 16 == 0 ? "\n" + std::string(kValueColumn, ' ') : " ";
    text += Format("%02x", bytes[i]);
  }
  return text.empty() ? "(none)" : text;
}

// A UTF-16 field up to its first zero (or its end), quoted.
std::string Text(std::span<const char16_t> units) {
  std::size_t length = 0;
  while (length < units.size() && units[length] != 0) ++length;
  return "\"" + fs::ToUtf8(std::u16string_view(units.data(), length)) + "\"";
}

std::string Colour(std::uint32_t index) {
  static constexpr const char* kColours[] = {"Red", "Amber", "Green", "Blue", "Purple", "Yellow"};
  // The range is tested before the table is read: 5 gives "5 (Yellow)", 6 gives "6 (out of
  // range)". The table must keep COLOUR_INDEX_MAX + 1 names.
  return Format("%u (%s)", index, index <= COLOUR_INDEX_MAX ? kColours[index] : "out of range");
}

std::string Flags(std::uint32_t word) {
  static constexpr struct {
    std::uint32_t mask;
    const char* name;
  } kFlags[] = {
      {SYSFLAG_NAVI_RUNNING, "NAVI_RUNNING"},
      {SYSFLAG_SWITCH_FROM_NAVI, "SWITCH_FROM_NAVI"},
      {SYSFLAG_BT_HANDSFREE_LINK, "BT_HANDSFREE_LINK"},
      {SYSFLAG_BT_MUSIC_LINK, "BT_MUSIC_LINK"},
      {SYSFLAG_BT_SEARCH_REQUEST, "BT_SEARCH_REQUEST"},
      {SYSFLAG_BT_RESET_PAIRINGS, "BT_RESET_PAIRINGS"},
      {SYSFLAG_UPGRADE_REQUEST, "UPGRADE_REQUEST"},
      {SYSFLAG_GPS_AUTO_START, "GPS_AUTO_START"},
      {SYSFLAG_TOUCH_CALIBRATION, "TOUCH_CALIBRATION"},
      {SYSFLAG_BT_HID_LINK, "BT_HID_LINK"},
      {SYSFLAG_BT_STATE_6, "BT_STATE_6"},
      {SYSFLAG_BT_MIRROR_LINK, "BT_MIRROR_LINK"},
      {SYSFLAG_BT_DATA_LINK, "BT_DATA_LINK"},
      {SYSFLAG_BT_FORWARDED_OPTION, "BT_FORWARDED_OPTION"},
      {SYSFLAG_BT_UPGRADE_PENDING, "BT_UPGRADE_PENDING"},
      {SYSFLAG_BT_AUTO_RECONNECT, "BT_AUTO_RECONNECT"},
      {SYSFLAG_BT_SS_OPTION, "BT_SS_OPTION"},
      {SYSFLAG_NAVI_STARTED, "NAVI_STARTED"},
      {SYSFLAG_NAVI_PATH_VALID, "NAVI_PATH_VALID"},
      {SYSFLAG_FACTORY_RESET_MARK, "FACTORY_RESET_MARK"},
      {SYSFLAG_ANIMATED_BACKGROUND, "ANIMATED_BACKGROUND"},
  };
  std::string text = Format("0x%08X", word);
  // Each named bit found is taken out of this copy, and what is left is printed as a number, so no
  // set bit is lost. The word 0x0400000A gives "0x0400000A NAVI_RUNNING BT_AUTO_RECONNECT 0x8".
  std::uint32_t unnamed = word;
  for (const auto& flag : kFlags) {
    if (!(word & flag.mask)) continue;
    text += std::string(" ") + flag.name;
    unnamed &= ~flag.mask;
  }
  if (unnamed) text += Format(" 0x%X", unnamed);
  return text;
}

std::string KindText(std::uint32_t kind) {
  if (kind == MAILBOX_KIND_NONE) return "0x00000000 (nothing)";
  // The pending bit is removed from both sides of the comparison, so a kind is still recognised
  // after its reader has cleared that bit: 0x73 is a pending switch notice, 0x72 a taken one.
  const std::uint32_t form = kind & ~MAILBOX_PENDING;
  const char* what = form == (MAILBOX_KIND_COMMAND & ~MAILBOX_PENDING)         ? "command"
                     : form == (MAILBOX_KIND_SWITCH_NOTICE & ~MAILBOX_PENDING) ? "switch notice"
                                                                               : "unknown";
  return Format("0x%08X (%s, %s)", kind, what, kind & MAILBOX_PENDING ? "pending" : "taken");
}

std::string ControlCommandText(ControlBlock head) {
  const std::uint32_t command = head.CommandWord;
  // Both words must be zero here. A zero command under a nonzero kind still counts as a show
  // command and is printed as one.
  if (head.KindWord == MAILBOX_KIND_NONE && command == 0) return "0x00000000";
  const char* program = ProgramName(CommandProgram(command));
  // The two tests cannot both hold, since a show command is at most 0xFFFF. 0xFFA50300 reads "hide
  // BlueTooth", and 0x0350 reads "show BlueTooth for ModeCode 0x50".
  if (IsHideCommand(command)) return Format("0x%08X (hide %s)", command, program);
  if (IsShowCommand(command)) {
    return Format("0x%08X (show %s for ModeCode 0x%02X)", command, program, ShowModeCode(command));
  }
  return Format("0x%08X (unknown)", command);
}

// The flag word matters for one command only, APP_CMD_BT_FLAGS_REFRESHED, whose text depends on a
// flag in the same image.
std::string AppCommandText(std::uint32_t command, std::uint32_t flagWord) {
  const char* what = nullptr;
  switch (command) {
    case 0: return "0x00000000";
    case APP_CMD_BT_SOURCE_LEFT_7: what = "BlueTooth: the source type left 7"; break;
    case APP_CMD_BT_OPTION_CHANGED: what = "BlueTooth: option 0x01000000 changed"; break;
    case APP_CMD_BT_OPTIONS_CHANGED: what = "BlueTooth: options 0x04000000 / 0x08000000 changed"; break;
    case APP_CMD_BT_FLAGS_REFRESHED:
      what = flagWord & SYSFLAG_BT_RESET_PAIRINGS ? "BlueTooth: flags refreshed, factory reset"
                                                  : "BlueTooth: flags refreshed";
      break;
    case APP_CMD_AV_STOP: what = "Movix: stop the audio/video layer"; break;
    case APP_CMD_AV_VIDEO_REQUEST: what = "Movix: video request"; break;
    default:
      // The channel is the low byte, so the command is compared without it: 0xFFA70402 is video
      // channel 2. A case label could match only one channel.
      if ((command & 0xFFFFFF00u) == AvChannelCommand(0)) {
        return Format("0x%08X (Movix: video channel %u)", command, command & 0xFFu);
      }
      return Format("0x%08X (unknown)", command);
  }
  return Format("0x%08X (%s)", command, what);
}

void DescribeMcuState(std::string& out, const McuStateRecord& record) {
  Heading(out, "McuStateRecord", MCU_STATE_OFFSET);
  // Byte 0 holds the length less one, so the result runs from 1 to 256 and the bytes printed never
  // pass the end of the record.
  const std::size_t length = std::size_t{record.LengthMinusOne} + 1;
  Field(out, "length", Format("%zu bytes (byte 0 = 0x%02X)", length, record.LengthMinusOne));
  Field(out, "ModeCode", ModeCodeText(record.ModeCode));
  Field(out, "bytes", Bytes({reinterpret_cast<const std::uint8_t*>(&record), length}));
  // This byte and the next are read at fixed places whatever the length: with byte 0 = 0x10 the
  // frame has 17 bytes, and neither is among those printed above.
  Field(out, "source type [0x19]", Format("%u", record[MCU_BYTE_SOURCE_TYPE]));
  Field(out, "parameter [0x40]", Format("0x%02X", record[MCU_BYTE_MODE_PARAMETER]));
}

// The command arrives as finished text because the two mailboxes share the head's form but not the
// meaning of their commands.
void DescribeHead(std::string& out, const char* block, std::size_t offset, ControlBlock head, std::string command) {
  Heading(out, block, offset);
  Field(out, "KindWord", KindText(head.KindWord));
  Field(out, "CommandWord", command);
}

// The image's Head is left out here, as DescribeCommMap prints it before this as the ControlBlock.
void DescribeSystemConfig(std::string& out, const SystemConfig& config) {
  Heading(out, "SystemConfig", CONTROL_BLOCK_OFFSET);
  Field(out, "LanguageIndex", Format("%u", config.LanguageIndex));
  Field(out, "NaviPath", Text(config.NaviPath));
  Field(out, "FlagWord", Flags(config.FlagWord));
  Field(out, "ColourIndex", Colour(config.ColourIndex));
  Field(out, "BackgroundIndex", Format("%u", config.BackgroundIndex));
  Field(out, "DynamicColourIndex", Colour(config.DynamicColourIndex));
  Field(out, "BtModuleVersion", Text(config.BtModuleVersion));
  Field(out, "BtModuleAddress", Bytes(config.BtModuleAddress));
  Field(out, "MirrorBoxVersionTag", Text(config.MirrorBoxVersionTag));
  Field(out, "DisplayLevel", Format("%u", config.DisplayLevel));
  Field(out, "Reserved", Format("%u", config.Reserved));
  Field(out, "SuiteVersionTag", Text(config.SuiteVersionTag));
}

void DescribeModeNotice(std::string& out, const ModeNotice& notice) {
  Heading(out, "ModeNotice", MODE_NOTICE_OFFSET);
  Field(out, "NewModeCode", ModeCodeText(notice.NewModeCode));
  Field(out, "SkinIndex", Format("%u (%s)", notice.SkinIndex, ProgramName(notice.SkinIndex)));
  Field(out, "PreviousModeCode", ModeCodeText(notice.PreviousModeCode));
  // The skin's number is the high byte and the ModeCode the low one: skin 3 with ModeCode 0x51
  // gives 0x0351.
  Field(out, "app id", Format("0x%04X", notice.SkinIndex * 0x100u + notice.NewModeCode));
}

void DescribeLauncherCommand(std::string& out, const LauncherCommand& command) {
  Heading(out, "LauncherCommand", LAUNCHER_COMMAND_OFFSET);
  Field(out, "Code", Format("0x%08X (from %s, number %u)", command.Code, ProgramName(command.Group()),
                            command.Number()));
  Field(out, "Param0", Format("%u", command.Param0));
  Field(out, "Param1", Format("%u", command.Param1()));
  // Only the zeros at the end are dropped: 73 00 05 followed by zeros prints three bytes, and all
  // zeros print "(none)". Data[0] is also Param1, so it can appear twice.
  std::size_t used = sizeof command.Data;
  while (used > 0 && command.Data[used - 1] == 0) --used;
  Field(out, "Data", Bytes({command.Data, used}));
}

void DescribeNoticeMagic(std::string& out, std::uint32_t magic) {
  Heading(out, "NoticeMagic", NOTICE_MAGIC_OFFSET);
  const char* what = magic == NOTICE_COMMAND_WAITS  ? "a LauncherCommand waits"
                     : magic == NOTICE_CONFIG_SAVED ? "the SystemConfig was saved"
                     : magic == 0                   ? "nothing yet"
                                                    : "unknown";
  Field(out, "value", Format("0x%08X (%s)", magic, what));
}

}  // namespace

std::string DescribeCommMap(const CommMapFile& map) {
  std::string out;
  DescribeMcuState(out, map.McuState);
  // The head is copied once, so its kind and command lines come from the same reading.
  const ControlBlock control = map.PublishedConfig.Head;
  DescribeHead(out, "ControlBlock", CONTROL_BLOCK_OFFSET, control, ControlCommandText(control));
  DescribeSystemConfig(out, map.PublishedConfig);
  const AppCommandBlock app = map.AppCommandConfig.Head;
  DescribeHead(out, "AppCommandBlock", APP_COMMAND_BLOCK_OFFSET, app,
               AppCommandText(app.CommandWord, map.AppCommandConfig.FlagWord));
  // Of the second image only the flag word is shown, the one field AppCommandText uses.
  Field(out, "FlagWord of its image", Flags(map.AppCommandConfig.FlagWord));
  DescribeModeNotice(out, map.Notice);
  DescribeLauncherCommand(out, map.Command);
  DescribeNoticeMagic(out, map.Magic);
  return out;
}

std::string HexDumpCommMap(const CommMapFile& map) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&map);
  std::string out;
  // The section's 4,096 bytes divide evenly by 16, so the inner loop needs no end test. The last
  // of the 256 lines starts at 0xFF0, which fits the three digits.
  for (std::size_t line = 0; line < sizeof map; line += 16) {
    out += Format("0x%03zX:", line);
    for (std::size_t i = line; i < line + 16; ++i) out += Format(" %02x", bytes[i]);
    out += '\n';
  }
  return out;
}
