#pragma once
// The fixed records that the .inf reader fills from skin layout files and language text files, and
// the codes by which it names a record's type. Strings are UTF-16 arrays that always hold their
// terminating zero; integers are 32-bit signed.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Units of the string fields: a name or id holds 31 characters, a text 255 (127 in Movix's table).
inline constexpr std::size_t SKIN_NAME_UNITS = 32;
inline constexpr std::size_t TEXT_UNITS = 256;
inline constexpr std::size_t MOVIX_TEXT_UNITS = 128;

// A line of a file and a record with all its lines joined hold 255 units and the terminator.
inline constexpr std::size_t INF_LINE_UNITS = 256;
inline constexpr std::size_t INF_RECORD_UNITS = 256;

// What CInfFile::ReadRecord returns for a record, by its first word.
enum InfRecordCode : std::int32_t {
  INF_NONE = -1,  // no known first word, a record without words, or no more data
  INF_START = 0,
  INF_LANGUAGE = 1,
  INF_IMAGE = 2,
  INF_TEXT = 3,
  INF_ICON = 4,
  INF_FLAG = 5,
  INF_BTNMASK = 6,
  INF_BUTTON1 = 7,
  INF_BUTTON2 = 8,
  INF_FLASH = 9,
  INF_LANGSTR = 10,  // Movix's language names; no skin section stores it
  INF_END = 255,
  INF_FILEEND = 4094,
};

// Bits of a skin section's mask: the record types the section stores.
inline constexpr std::uint32_t SKIN_MASK_IMAGE = 0x01;
inline constexpr std::uint32_t SKIN_MASK_TEXT = 0x02;
inline constexpr std::uint32_t SKIN_MASK_FLAG = 0x04;
inline constexpr std::uint32_t SKIN_MASK_ICON = 0x08;
inline constexpr std::uint32_t SKIN_MASK_BUTTON1 = 0x10;
inline constexpr std::uint32_t SKIN_MASK_BTNMASK = 0x20;
inline constexpr std::uint32_t SKIN_MASK_BUTTON2 = 0x40;
inline constexpr std::uint32_t SKIN_MASK_FLASH = 0x80;

// IMAGE and BTNMASK records. Width and height are not in the file; the programs take them from the
// image pack.
struct SkinImage {
  char16_t Name[SKIN_NAME_UNITS];
  std::int32_t width;
  std::int32_t height;
};

struct SkinColor {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// TEXT records: where and how a text of the language table is drawn.
struct SkinText {
  char16_t TextId[SKIN_NAME_UNITS];
  std::int32_t x;
  std::int32_t y;
  SkinColor TextColor0;
  SkinColor TextColor1;
  std::uint8_t spare[2];
  std::int32_t FontSize;
  std::int32_t Weight;
};

// ICON and BUTTON1 records.
struct SkinIcon {
  char16_t Name[SKIN_NAME_UNITS];
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::int32_t height;
};

// FLAG and BUTTON2 records: two images at one place.
struct SkinFlag {
  char16_t Name0[SKIN_NAME_UNITS];
  char16_t Name1[SKIN_NAME_UNITS];
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::int32_t height;
};

// FLASH records: six images at one place (Name[0] is the file's Name0, and so on).
inline constexpr std::size_t SKIN_FLASH_IMAGES = 6;
struct SkinFlash {
  char16_t Name[SKIN_FLASH_IMAGES][SKIN_NAME_UNITS];
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  std::int32_t height;
};

// One text of a language file. Movix keeps shorter texts (MovixTextEntry).
template <std::size_t TextUnits>
struct TextEntryOf {
  char16_t TextId[SKIN_NAME_UNITS];
  char16_t TextFont[SKIN_NAME_UNITS];
  char16_t Text[TextUnits];
};
using TextEntry = TextEntryOf<TEXT_UNITS>;
using MovixTextEntry = TextEntryOf<MOVIX_TEXT_UNITS>;

// The sizes the programs' tables are built on (entries are also reached by their offset).
static_assert(sizeof(SkinImage) == 72);
static_assert(sizeof(SkinText) == 88);
static_assert(sizeof(SkinIcon) == 80);
static_assert(sizeof(SkinFlag) == 144);
static_assert(sizeof(SkinFlash) == 400);
static_assert(sizeof(TextEntry) == 640);
static_assert(sizeof(MovixTextEntry) == 384);

// A string field as a view: up to its terminating zero, or the whole field when it has none.
template <std::size_t N>
constexpr std::u16string_view FieldText(const char16_t (&field)[N]) {
  std::size_t length = 0;
  while (length < N && field[length] != 0) ++length;
  return {field, length};
}
