/*
 * Builds the command tables at compile time and writes single entries from them to the link.
 * Helpers append runs of codes through a shared running index, and the public spans are views of
 * the finished arrays. Callers address commands by position, so the order of the appends is part
 * of the interface: a new entry anywhere but at the end renumbers those after it. An array size
 * that is too small fails to compile, while one too large leaves [00 00] entries at the end.
 */
#include "setting/command_tables.h"

#include "framework/comm_link.h"
#include "framework/debug_out.h"

namespace setting {
namespace {

// Entries [group, first], [group, first + 1], ... [group, last].
template <std::size_t N>
constexpr void Run(std::array<McuPair, N>& table, std::size_t& at, std::uint8_t group, std::uint8_t first,
                   std::uint8_t last) {
  // The counter is wider than a byte, so a run whose last code is 0xFF would still end instead of
  // wrapping to 0.
  for (unsigned code = first; code <= last; ++code) table[at++] = {group, static_cast<std::uint8_t>(code)};
}

// Entries [group, first], [group, first + 2], ... up to last.
template <std::size_t N>
constexpr void EveryOther(std::array<McuPair, N>& table, std::size_t& at, std::uint8_t group, std::uint8_t first,
                          std::uint8_t last) {
  for (unsigned code = first; code <= last; code += 2) table[at++] = {group, static_cast<std::uint8_t>(code)};
}

// The run fills entries 0 to 10; the three single ones after it are 11, 12 and 13, which KEY_STAY,
// KEY_MAIN_MENU and KEY_EMPTY_PRESS name by number.
constexpr std::array<McuPair, 14> KEY = [] {
  std::array<McuPair, 14> t{};
  std::size_t at = 0;
  Run(t, at, 0x08, 0x01, 0x0B);
  t[at++] = {0x08, 0xFF};
  t[at++] = {0x08, 0x10};
  t[at++] = {0x08, 0xFE};
  return t;
}();

// The even codes 50 to 64 come first as entries 29 to 39, then the odd codes 51 to 65 as entries
// 40 to 50. The entry for an odd code is thus 11 after that of the even code just below it: [C3
// 52] is entry 30 and [C3 53] is entry 41.
constexpr std::array<McuPair, 59> EQ = [] {
  std::array<McuPair, 59> t{};
  std::size_t at = 0;
  Run(t, at, 0xC3, 0x01, 0x12);
  Run(t, at, 0xC3, 0x20, 0x2A);
  EveryOther(t, at, 0xC3, 0x50, 0x64);
  EveryOther(t, at, 0xC3, 0x51, 0x65);
  Run(t, at, 0xC3, 0x30, 0x37);
  return t;
}();

// Code 08 is left out, so entry and code drift apart: entry 6 is [C4 07] but entry 7 is [C4 09].
constexpr std::array<McuPair, 11> LANGUAGE = [] {
  std::array<McuPair, 11> t{};
  std::size_t at = 0;
  Run(t, at, 0xC4, 0x01, 0x07);
  Run(t, at, 0xC4, 0x09, 0x0C);
  return t;
}();

constexpr std::array<McuPair, 7> LEVEL = [] {
  std::array<McuPair, 7> t{};
  std::size_t at = 0;
  Run(t, at, 0xC2, 0x01, 0x06);
  t[at++] = {0xC2, 0x10};
  return t;
}();

// [34 0C] stands at entries 10 and 12, and both must stay to keep the later numbers. From entry 5
// on, table B is one behind: [34 06] is entry 6 here and entry 5 there.
constexpr std::array<McuPair, 20> SOURCE_A = {{{0x34, 0x01}, {0x34, 0x02}, {0x34, 0x03}, {0x34, 0x04},
                                               {0x34, 0x10}, {0x34, 0x07}, {0x34, 0x06}, {0x34, 0x11},
                                               {0x34, 0x0A}, {0x34, 0x13}, {0x34, 0x0C}, {0x34, 0x0D},
                                               {0x34, 0x0C}, {0x34, 0x08}, {0x34, 0x05}, {0x34, 0x09},
                                               {0x34, 0x12}, {0x34, 0xFF}, {0x34, 0xFE}, {0x34, 0x20}}};

// Table A without its sixth entry [34 07].
constexpr std::array<McuPair, 19> SOURCE_B = {{{0x34, 0x01}, {0x34, 0x02}, {0x34, 0x03}, {0x34, 0x04},
                                               {0x34, 0x10}, {0x34, 0x06}, {0x34, 0x11}, {0x34, 0x0A},
                                               {0x34, 0x13}, {0x34, 0x0C}, {0x34, 0x0D}, {0x34, 0x0C},
                                               {0x34, 0x08}, {0x34, 0x05}, {0x34, 0x09}, {0x34, 0x12},
                                               {0x34, 0xFF}, {0x34, 0xFE}, {0x34, 0x20}}};

// The codes do not rise throughout, so an entry number cannot be worked out from its code. [C0 97]
// is entry 32, ahead of [C0 93] at 33, and entry 37 belongs to group 20, which a search for group
// C0 passes over.
constexpr std::array<McuPair, 50> GENERAL = [] {
  std::array<McuPair, 50> t{};
  std::size_t at = 0;
  Run(t, at, 0xC0, 0x01, 0x07);
  Run(t, at, 0xC0, 0x10, 0x18);
  Run(t, at, 0xC0, 0x20, 0x23);
  Run(t, at, 0xC0, 0x30, 0x33);
  t[at++] = {0xC0, 0x50};
  t[at++] = {0xC0, 0x51};
  Run(t, at, 0xC0, 0x70, 0x73);
  t[at++] = {0xC0, 0x90};
  t[at++] = {0xC0, 0x91};
  t[at++] = {0xC0, 0x97};
  Run(t, at, 0xC0, 0x93, 0x96);
  t[at++] = {0x20, 0x08};
  Run(t, at, 0xC0, 0xB1, 0xB3);
  t[at++] = {0xC0, 0x80};
  t[at++] = {0xC0, 0x19};
  Run(t, at, 0xC0, 0x24, 0x26);
  t[at++] = {0xC0, 0xB4};
  t[at++] = {0xC0, 0xB5};
  t[at++] = {0xC0, 0x27};
  t[at++] = {0xC0, 0x2D};
  return t;
}();

// The four runs start at entries 0, 11, 18 and 22; the codes between them, such as 3F and 47 to
// 49, have no entry.
constexpr std::array<McuPair, 31> SOUND = [] {
  std::array<McuPair, 31> t{};
  std::size_t at = 0;
  Run(t, at, 0xC0, 0x34, 0x3E);
  Run(t, at, 0xC0, 0x40, 0x46);
  Run(t, at, 0xC0, 0x4A, 0x4D);
  Run(t, at, 0xC0, 0xD0, 0xD8);
  return t;
}();

// The single [C0 EC] is entry 10, so the F0 run starts at entry 11 and the FA run at entry 19.
constexpr std::array<McuPair, 22> DELAY = [] {
  std::array<McuPair, 22> t{};
  std::size_t at = 0;
  Run(t, at, 0xC0, 0xE0, 0xE9);
  t[at++] = {0xC0, 0xEC};
  Run(t, at, 0xC0, 0xF0, 0xF7);
  Run(t, at, 0xC0, 0xFA, 0xFC);
  return t;
}();

// Entries 2 to 13 are codes 10 to 1B, and entries 14 to 16 are codes 30 to 32.
constexpr std::array<McuPair, 17> MARKED_KEY = [] {
  std::array<McuPair, 17> t{};
  std::size_t at = 0;
  t[at++] = {0xC5, 0x01};
  t[at++] = {0xC5, 0x02};
  Run(t, at, 0xC5, 0x10, 0x1B);
  Run(t, at, 0xC5, 0x30, 0x32);
  return t;
}();

// [C6 FF] is entry 14 and [C6 30] comes after it as entry 15, out of code order.
constexpr std::array<McuPair, 16> OPTION_LIST = [] {
  std::array<McuPair, 16> t{};
  std::size_t at = 0;
  t[at++] = {0xC6, 0x01};
  Run(t, at, 0xC6, 0x10, 0x19);
  Run(t, at, 0xC6, 0x21, 0x23);
  t[at++] = {0xC6, 0xFF};
  t[at++] = {0xC6, 0x30};
  return t;
}();

}  // namespace

// These spans own nothing; the arrays they view are constants that last for the whole program.
const CommandTable KeyCommands = KEY;
const CommandTable EqCommands = EQ;
const CommandTable LanguageCommands = LANGUAGE;
const CommandTable LevelCommands = LEVEL;
const CommandTable SourceTableA = SOURCE_A;
const CommandTable SourceTableB = SOURCE_B;
const CommandTable GeneralCommands = GENERAL;
const CommandTable SoundCommands = SOUND;
const CommandTable DelayCommands = DELAY;
const CommandTable MarkedKeyCommands = MARKED_KEY;
const CommandTable OptionListCommands = OPTION_LIST;

void SendTableCommand(CommandTable table, std::size_t entry) {
  // The entry is unsigned, so a negative number passed by a caller arrives as a huge one and is
  // refused here too.
  if (entry >= table.size()) {
    DebugOut(u"[Setting] SendTableCommand --entry " + DebugNumber(static_cast<long long>(entry)) +
             u" is past the table's " + DebugNumber(static_cast<long long>(table.size())) + u"\r\n");
    return;
  }
  WriteMcuCommand(table[entry]);
}

}  // namespace setting
