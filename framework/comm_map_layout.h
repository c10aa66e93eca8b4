#pragma once
// "CommMapFile": the unit's 4,096-byte shared section where the launcher and every program meet, and
// the formats of the blocks in it. The launcher creates it; every program maps it for reading and
// writing (a receive thread clears the pending bit of its mailbox there).
//
//   +0x000  McuStateRecord    the microcontroller's latest frame
//   +0x800  ControlBlock      the launcher's mailbox to every program, head of the published SystemConfig
//   +0xA00  AppCommandBlock   the second mailbox, for BlueTooth and Movix, head of a SystemConfig image
//   +0xC00  ModeNotice        the ModeCode in front and the skin in the image map
//   +0xD00  LauncherCommand   a program's command to the launcher (written by the display library)
//   +0xFFC  NoticeMagic       which of the last two is new
//
// All multi-byte fields are little-endian, as the unit. The display library reads and writes a part
// of this section too; the offsets and sizes it knows come from its own header, and the layout below
// is built on them, so the two cannot disagree.
//
// The structs are packed to four bytes: no field needs more, so no padding is ever added, and every
// 32-bit word stays aligned so that it can be read and written whole in the shared section. The
// static_asserts pin every offset and size.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

#include "platform/pixbase/comm_map.h"

static_assert(std::endian::native == std::endian::little, "the unit's words are little-endian");

inline constexpr std::u16string_view COMM_MAP_NAME = pixbase::kCommMapName;
inline constexpr std::size_t COMM_MAP_BYTES = pixbase::kCommMapBytes;

inline constexpr std::size_t MCU_STATE_OFFSET = 0x000;
inline constexpr std::size_t CONTROL_BLOCK_OFFSET = pixbase::kPublishedConfigOffset;
inline constexpr std::size_t APP_COMMAND_BLOCK_OFFSET = 0xA00;
inline constexpr std::size_t MODE_NOTICE_OFFSET = pixbase::kModeNoticeOffset;
inline constexpr std::size_t LAUNCHER_COMMAND_OFFSET = pixbase::kLauncherCommandOffset;
inline constexpr std::size_t NOTICE_MAGIC_OFFSET = pixbase::kNoticeMagicOffset;

// ---------------------------------------------------------------------------------------------------
// ProgramIndex: the launcher's number of a program, also carried in bits 8..15 of every command.

enum ProgramIndex : std::uint8_t {
  PROGRAM_NONE = 0,
  PROGRAM_SETTING = 1,
  PROGRAM_TUNER = 2,
  PROGRAM_BLUETOOTH = 3,
  PROGRAM_MOVIX = 4,
  PROGRAM_NAVIGATION = 5,  // the separately installed navigation program
  PROGRAM_DEMO = 6,
  PROGRAM_NONE_AFTER_6A = 0xFF,  // no program in front after ModeCode 0x6A
};

// Program slots 0..6 (0 is not used).
inline constexpr std::size_t PROGRAM_SLOT_COUNT = 7;

// ---------------------------------------------------------------------------------------------------
// ModeCode: the screen the microcontroller asks for (byte 1 of its frame). Each code belongs to one
// program; these are the programs' own lists.

using ModeCode = std::uint8_t;

inline constexpr ModeCode SETTING_MODE_CODES[] = {0x10, 0x16, 0x18, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65,
                                                  0x66, 0x67, 0x68, 0x69, 0x6B, 0x6C, 0x90, 0xFA};
inline constexpr ModeCode TUNER_MODE_CODES[] = {0x12, 0x1A, 0x20, 0x21, 0x22, 0x23, 0x30, 0x31, 0x32, 0x33, 0x34,
                                                0x42, 0x70, 0xA0, 0xA1, 0xA2, 0xA4, 0xA5, 0xA6, 0xFB, 0xFD};
inline constexpr ModeCode BLUETOOTH_MODE_CODES[] = {0x50, 0x51, 0x52, 0x53, 0x54};
inline constexpr ModeCode MOVIX_MODE_CODES[] = {0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7};
inline constexpr ModeCode DEMO_MODE_CODES[] = {0x19};
inline constexpr ModeCode NAVIGATION_MODE_CODES[] = {0xFE};

inline constexpr ModeCode MODE_DEMO = 0x19;
inline constexpr ModeCode MODE_NAVIGATION = 0xFE;

// The program's own ModeCodes; empty for PROGRAM_NONE and other values.
constexpr std::span<const ModeCode> ModeCodesOf(ProgramIndex program) {
  switch (program) {
    case PROGRAM_SETTING: return SETTING_MODE_CODES;
    case PROGRAM_TUNER: return TUNER_MODE_CODES;
    case PROGRAM_BLUETOOTH: return BLUETOOTH_MODE_CODES;
    case PROGRAM_MOVIX: return MOVIX_MODE_CODES;
    case PROGRAM_NAVIGATION: return NAVIGATION_MODE_CODES;
    case PROGRAM_DEMO: return DEMO_MODE_CODES;
    default: return {};
  }
}

constexpr bool IsModeCodeOf(ProgramIndex program, ModeCode code) {
  for (const ModeCode own : ModeCodesOf(program)) {
    if (own == code) return true;
  }
  return false;
}

// The program a ModeCode belongs to; PROGRAM_NONE for the codes of no program (0x13, 0x17, 0x6A ...).
constexpr ProgramIndex ProgramOfModeCode(ModeCode code) {
  for (const ProgramIndex program :
       {PROGRAM_SETTING, PROGRAM_TUNER, PROGRAM_BLUETOOTH, PROGRAM_MOVIX, PROGRAM_NAVIGATION, PROGRAM_DEMO}) {
    if (IsModeCodeOf(program, code)) return program;
  }
  return PROGRAM_NONE;
}

#pragma pack(push, 4)

// ---------------------------------------------------------------------------------------------------
// McuStateRecord (+0x000): the microcontroller's latest frame. A reader copies byte 0 + 1 bytes.

inline constexpr std::size_t MCU_STATE_RECORD_BYTES = 256;

struct McuStateRecord {
  std::uint8_t LengthMinusOne;  // byte 0
  std::uint8_t ModeCode;        // byte 1
  std::uint8_t Payload[MCU_STATE_RECORD_BYTES - 2];  // bytes 2..255: their meaning follows the ModeCode

  // Byte n of the record (n < 256).
  std::uint8_t operator[](std::size_t n) const { return reinterpret_cast<const std::uint8_t*>(this)[n]; }
  std::uint8_t& operator[](std::size_t n) { return reinterpret_cast<std::uint8_t*>(this)[n]; }
};

// Bytes of the record that the launcher reads, by their number.
inline constexpr std::size_t MCU_BYTE_REWRITE_PARAMETER = 0x02;  // takes byte 9 on the rewrite to 0xE4
inline constexpr std::size_t MCU_BYTE_LCD_BITS_BT = 0x07;        // LCD bits 3, 4 for ModeCode 0x51, 0x53, 0x54
inline constexpr std::size_t MCU_BYTE_LEVEL_BT = 0x08;           // display level nibble for those codes
inline constexpr std::size_t MCU_BYTE_VIDEO_SELECT = 0x09;       // bits 6, 7 choose 0xE4 or 0xE1 for 0x12
inline constexpr std::size_t MCU_BYTE_LCD_BITS = 0x17;           // LCD bits 3, 4 for every other code
inline constexpr std::size_t MCU_BYTE_SOURCE_TYPE = 0x19;        // 1..12
inline constexpr std::size_t MCU_BYTE_SPI_REARM = 0x1A;          // bit 2
inline constexpr std::size_t MCU_BYTE_LEVEL = 0x1B;              // display level nibble for every other code
inline constexpr std::size_t MCU_BYTE_STATUS_OPTION = 0x23;      // bit 5: flag 0x01000000 on 0x13
inline constexpr std::size_t MCU_BYTE_MODE_PARAMETER = 0x40;     // parameter of the ModeCode

// Byte 0 at the launcher's start when the unit started with an upgrade request.
inline constexpr std::uint8_t MCU_UPGRADE_REQUEST_MARK = 0x5A;

// ---------------------------------------------------------------------------------------------------
// ControlBlock (+0x800) and AppCommandBlock (+0xA00): the 8-byte head of a mailbox, followed by a
// SystemConfig image. The reader of a command clears bit 0 of the kind word, and only that bit.

struct ControlBlock {
  std::uint32_t KindWord;     // MAILBOX_KIND_*; bit 0 pending
  std::uint32_t CommandWord;  // the command; bits 8..15 the addressed ProgramIndex
};
using AppCommandBlock = ControlBlock;  // the same form

inline constexpr std::uint32_t MAILBOX_PENDING = 0x01;
inline constexpr std::uint32_t MAILBOX_KIND_NONE = 0x00;
inline constexpr std::uint32_t MAILBOX_KIND_COMMAND = 0x03;        // hide, or an AppCommandBlock command
inline constexpr std::uint32_t MAILBOX_KIND_SWITCH_NOTICE = 0x73;  // show

// ControlBlock commands.
constexpr std::uint32_t HideCommand(ProgramIndex program) { return 0xFFA50000u + program * 0x100u; }
constexpr std::uint32_t ShowCommand(ProgramIndex program, ModeCode code) { return program * 0x100u + code; }
constexpr bool IsHideCommand(std::uint32_t command) { return (command & 0xFFFF00FFu) == 0xFFA50000u; }
constexpr bool IsShowCommand(std::uint32_t command) { return command <= 0xFFFFu; }
constexpr ModeCode ShowModeCode(std::uint32_t command) { return static_cast<ModeCode>(command & 0xFFu); }

// The ProgramIndex a command addresses: bits 8..15, in hide, show and AppCommandBlock commands alike.
constexpr ProgramIndex CommandProgram(std::uint32_t command) {
  return static_cast<ProgramIndex>((command >> 8) & 0xFFu);
}

// AppCommandBlock commands: 0xFF, cc, ProgramIndex, parameter from the high byte down.
constexpr std::uint32_t AppCommand(std::uint8_t cc, ProgramIndex program, std::uint8_t parameter) {
  return 0xFF000000u | std::uint32_t{cc} << 16 | std::uint32_t{program} << 8 | parameter;
}
inline constexpr std::uint32_t APP_CMD_BT_SOURCE_LEFT_7 = AppCommand(0xA6, PROGRAM_BLUETOOTH, 0);
inline constexpr std::uint32_t APP_CMD_BT_OPTION_CHANGED = AppCommand(0xA7, PROGRAM_BLUETOOTH, 0);
inline constexpr std::uint32_t APP_CMD_BT_OPTIONS_CHANGED = AppCommand(0xA8, PROGRAM_BLUETOOTH, 0);
inline constexpr std::uint32_t APP_CMD_BT_FLAGS_REFRESHED = AppCommand(0xA9, PROGRAM_BLUETOOTH, 0);
inline constexpr std::uint32_t APP_CMD_AV_STOP = AppCommand(0xA6, PROGRAM_MOVIX, 0);
constexpr std::uint32_t AvChannelCommand(std::uint8_t channel) { return AppCommand(0xA7, PROGRAM_MOVIX, channel); }
inline constexpr std::uint32_t APP_CMD_AV_VIDEO_REQUEST = AppCommand(0xA8, PROGRAM_MOVIX, 1);

// ---------------------------------------------------------------------------------------------------
// SystemConfig: the 484-byte system configuration. The same image is in "\NandStore\SysData.dat", in
// the launcher's master copy, at +0x800 and (with another head) at +0xA00.

inline constexpr std::size_t NAVI_PATH_UNITS = 128;
inline constexpr std::size_t BT_MODULE_VERSION_BYTES = 48;
inline constexpr std::size_t BT_MODULE_ADDRESS_BYTES = 16;
inline constexpr std::size_t VERSION_TAG_UNITS = 32;

struct SystemConfig {
  ControlBlock Head;                   // +0: the mailbox head (kind word, command word)
  std::uint32_t LanguageIndex;         // +8: 0..11
  char16_t NaviPath[NAVI_PATH_UNITS];  // +12: navigation program path, UTF-16 with its terminating zero
  std::uint32_t FlagWord;              // +268: SYSFLAG_*
  std::uint32_t ColourIndex;           // +272: 0..5 (Red, Amber, Green, Blue, Purple, Yellow) of the program skins
  std::uint32_t BackgroundIndex;       // +276: 0..5
  std::uint32_t DynamicColourIndex;    // +280: 0..5, colour of the Dynamic skin
  char16_t BtModuleVersion[BT_MODULE_VERSION_BYTES / 2];  // +284: UTF-16, as BlueTooth reports it
  std::uint8_t BtModuleAddress[BT_MODULE_ADDRESS_BYTES];  // +332: as BlueTooth reports it
  char16_t MirrorBoxVersionTag[VERSION_TAG_UNITS];        // +348: UTF-16, "R7316-2.0.20 MIRROR"
  std::uint32_t DisplayLevel;                             // +412: 0..3
  std::uint32_t Reserved;                                 // +416: 0
  char16_t SuiteVersionTag[VERSION_TAG_UNITS];            // +420: UTF-16, "QLM604-141216 MIRROR"
};

inline constexpr std::size_t SYSTEM_CONFIG_BYTES = pixbase::kSystemConfigBytes;  // Setting's copy: all of it
inline constexpr std::size_t SYSTEM_CONFIG_PROGRAM_COPY_BYTES = 420;  // what the other programs copy

inline constexpr std::uint32_t LANGUAGE_INDEX_MAX = 11;
inline constexpr std::uint32_t COLOUR_INDEX_MAX = 5;  // colour, background and Dynamic colour
inline constexpr std::uint32_t DISPLAY_LEVEL_MAX = 3;

// Flag word (+268). Bits 0..15 live only while the unit runs: every load of the file clears them.
inline constexpr std::uint32_t SYSFLAG_NAVI_RUNNING = 0x00000002;       // a launcher-started navigation runs
inline constexpr std::uint32_t SYSFLAG_SWITCH_FROM_NAVI = 0x00000004;   // the switch to Movix or Demo came from it
inline constexpr std::uint32_t SYSFLAG_BT_HANDSFREE_LINK = 0x00000010;  // LauncherCommand 0x301
inline constexpr std::uint32_t SYSFLAG_BT_MUSIC_LINK = 0x00000020;      // LauncherCommand 0x301
inline constexpr std::uint32_t SYSFLAG_BT_SEARCH_REQUEST = 0x00000040;  // set by 0x101, cleared by 0x302
inline constexpr std::uint32_t SYSFLAG_BT_RESET_PAIRINGS = 0x00000080;  // ModeCode 0x13; factory reset copy
inline constexpr std::uint32_t SYSFLAG_UPGRADE_REQUEST = 0x00000100;    // the unit started with one
inline constexpr std::uint32_t SYSFLAG_GPS_AUTO_START = 0x00000200;     // ModeCode 0x13; LauncherCommand 0x104
inline constexpr std::uint32_t SYSFLAG_TOUCH_CALIBRATION = 0x00000800;  // set by 0x107, cleared by 0x108
inline constexpr std::uint32_t SYSFLAG_BT_HID_LINK = 0x00001000;        // queue code 5
inline constexpr std::uint32_t SYSFLAG_BT_STATE_6 = 0x00002000;         // queue code 6
inline constexpr std::uint32_t SYSFLAG_BT_MIRROR_LINK = 0x00004000;     // queue code 7
inline constexpr std::uint32_t SYSFLAG_BT_DATA_LINK = 0x00008000;       // queue code 8
inline constexpr std::uint32_t SYSFLAG_BT_FORWARDED_OPTION = 0x01000000;  // ModeCode 0x13; LauncherCommand 0x106
inline constexpr std::uint32_t SYSFLAG_BT_UPGRADE_PENDING = 0x02000000;   // LauncherCommand 0x303
inline constexpr std::uint32_t SYSFLAG_BT_AUTO_RECONNECT = 0x04000000;    // LauncherCommand 0x102; on by default
inline constexpr std::uint32_t SYSFLAG_BT_SS_OPTION = 0x08000000;         // LauncherCommand 0x103
inline constexpr std::uint32_t SYSFLAG_NAVI_STARTED = 0x10000000;         // navigation started by the launcher
inline constexpr std::uint32_t SYSFLAG_NAVI_PATH_VALID = 0x20000000;      // the path at +12 is valid
inline constexpr std::uint32_t SYSFLAG_FACTORY_RESET_MARK = 0x40000000;   // part of the reset value
inline constexpr std::uint32_t SYSFLAG_ANIMATED_BACKGROUND = 0x80000000;  // read by Tuner
inline constexpr std::uint32_t SYSFLAG_RUNTIME_BITS = 0x0000FFFF;
inline constexpr std::uint32_t SYSFLAG_DEFAULT = SYSFLAG_BT_AUTO_RECONNECT;
inline constexpr std::uint32_t SYSFLAG_FACTORY_RESET = SYSFLAG_FACTORY_RESET_MARK | SYSFLAG_BT_AUTO_RECONNECT;

// ---------------------------------------------------------------------------------------------------
// ModeNotice (+0xC00): read as a 16-bit number, bytes 0..1 are the app id ProgramIndex x 256 +
// ModeCode that the programs compare with the display library's DD_GetRegisterAppId.

inline constexpr std::size_t MODE_NOTICE_BYTES = 132;

struct ModeNotice {
  std::uint8_t NewModeCode;
  std::uint8_t SkinIndex;  // ProgramIndex of the skin in the image map for it: 0 none, 6 for 0xFE
  std::uint8_t PreviousModeCode;
  std::uint8_t Zero[MODE_NOTICE_BYTES - 3];
};

// ---------------------------------------------------------------------------------------------------
// LauncherCommand (+0xD00, and the message of "BLUETOOTH_QUEUE_NAME").

inline constexpr std::size_t LAUNCHER_COMMAND_BYTES = pixbase::kLauncherCommandBytes;

struct LauncherCommand {
  std::uint32_t Code;   // bits 8..15 the sender's ProgramIndex (group), bits 0..7 the number; 16..31 unused
  std::uint8_t Param0;  // byte 4: the first parameter p0
  std::uint8_t Data[LAUNCHER_COMMAND_BYTES - 5];  // bytes 5..131; Data[0] is the second parameter p1

  ProgramIndex Group() const { return static_cast<ProgramIndex>((Code >> 8) & 0xFFu); }
  std::uint8_t Number() const { return static_cast<std::uint8_t>(Code & 0xFFu); }
  std::uint8_t Param1() const { return Data[0]; }
};

// ---------------------------------------------------------------------------------------------------
// NoticeMagic (+0xFFC): written by the display library after the block it announces; the launcher
// does not reset it.

enum NoticeMagic : std::uint32_t {
  NOTICE_COMMAND_WAITS = pixbase::kNoticeCommandWaits,  // a LauncherCommand waits at +0xD00
  NOTICE_CONFIG_SAVED = pixbase::kNoticeConfigChanged,  // the SystemConfig changed: DD_GetSystemConfig
};

// ---------------------------------------------------------------------------------------------------
// The whole section. Aligned to eight so that a mailbox head can be read and written as one word.

struct alignas(8) CommMapFile {
  McuStateRecord McuState;
  std::uint8_t Unused0[CONTROL_BLOCK_OFFSET - MCU_STATE_RECORD_BYTES];
  SystemConfig PublishedConfig;  // its Head is the ControlBlock
  std::uint8_t Unused1[APP_COMMAND_BLOCK_OFFSET - CONTROL_BLOCK_OFFSET - SYSTEM_CONFIG_BYTES];
  SystemConfig AppCommandConfig;  // its Head is the AppCommandBlock
  std::uint8_t Unused2[MODE_NOTICE_OFFSET - APP_COMMAND_BLOCK_OFFSET - SYSTEM_CONFIG_BYTES];
  ModeNotice Notice;
  std::uint8_t Unused3[LAUNCHER_COMMAND_OFFSET - MODE_NOTICE_OFFSET - MODE_NOTICE_BYTES];
  LauncherCommand Command;
  std::uint8_t Unused4[NOTICE_MAGIC_OFFSET - LAUNCHER_COMMAND_OFFSET - LAUNCHER_COMMAND_BYTES];
  std::uint32_t Magic;  // NoticeMagic
};

#pragma pack(pop)

static_assert(sizeof(McuStateRecord) == MCU_STATE_RECORD_BYTES);
static_assert(offsetof(McuStateRecord, ModeCode) == 1);
static_assert(offsetof(McuStateRecord, Payload) == 2);

static_assert(sizeof(ControlBlock) == 8);
static_assert(offsetof(ControlBlock, KindWord) == 0);
static_assert(offsetof(ControlBlock, CommandWord) == 4);

static_assert(sizeof(SystemConfig) == SYSTEM_CONFIG_BYTES);
static_assert(SYSTEM_CONFIG_BYTES == 484);
static_assert(offsetof(SystemConfig, Head) == 0);
static_assert(offsetof(SystemConfig, LanguageIndex) == 8);
static_assert(offsetof(SystemConfig, NaviPath) == 12);
static_assert(offsetof(SystemConfig, FlagWord) == 268);
static_assert(offsetof(SystemConfig, ColourIndex) == 272);
static_assert(offsetof(SystemConfig, BackgroundIndex) == 276);
static_assert(offsetof(SystemConfig, DynamicColourIndex) == 280);
static_assert(offsetof(SystemConfig, BtModuleVersion) == 284);
static_assert(offsetof(SystemConfig, BtModuleAddress) == 332);
static_assert(offsetof(SystemConfig, MirrorBoxVersionTag) == 348);
static_assert(offsetof(SystemConfig, DisplayLevel) == 412);
static_assert(offsetof(SystemConfig, Reserved) == 416);
static_assert(offsetof(SystemConfig, SuiteVersionTag) == SYSTEM_CONFIG_PROGRAM_COPY_BYTES);

static_assert(sizeof(ModeNotice) == MODE_NOTICE_BYTES);
static_assert(offsetof(ModeNotice, SkinIndex) == 1);
static_assert(offsetof(ModeNotice, PreviousModeCode) == 2);

static_assert(sizeof(LauncherCommand) == LAUNCHER_COMMAND_BYTES);
static_assert(LAUNCHER_COMMAND_BYTES == 132);
static_assert(offsetof(LauncherCommand, Param0) == 4);
static_assert(offsetof(LauncherCommand, Data) == 5);

static_assert(sizeof(CommMapFile) == COMM_MAP_BYTES);
static_assert(COMM_MAP_BYTES == 4096);
static_assert(offsetof(CommMapFile, McuState) == MCU_STATE_OFFSET);
static_assert(offsetof(CommMapFile, PublishedConfig) == CONTROL_BLOCK_OFFSET);
static_assert(CONTROL_BLOCK_OFFSET == 0x800);
static_assert(offsetof(CommMapFile, AppCommandConfig) == APP_COMMAND_BLOCK_OFFSET);
static_assert(offsetof(CommMapFile, Notice) == MODE_NOTICE_OFFSET);
static_assert(MODE_NOTICE_OFFSET == 0xC00);
static_assert(offsetof(CommMapFile, Command) == LAUNCHER_COMMAND_OFFSET);
static_assert(LAUNCHER_COMMAND_OFFSET == 0xD00);
static_assert(offsetof(CommMapFile, Magic) == NOTICE_MAGIC_OFFSET);
static_assert(NOTICE_MAGIC_OFFSET == 0xFFC);
static_assert(NOTICE_COMMAND_WAITS == 0xA5A50001u && NOTICE_CONFIG_SAVED == 0xA5A50100u);

static_assert(APP_CMD_BT_SOURCE_LEFT_7 == 0xFFA60300u && APP_CMD_BT_FLAGS_REFRESHED == 0xFFA90300u);
static_assert(APP_CMD_AV_STOP == 0xFFA60400u && AvChannelCommand(1) == 0xFFA70401u);
static_assert(APP_CMD_AV_VIDEO_REQUEST == 0xFFA80401u);
static_assert(std::size(SETTING_MODE_CODES) == 17 && std::size(TUNER_MODE_CODES) == 21);
