#pragma once
// The section loader that every program's skin loader and the launcher's background loader use.
//
// A skin file is a sequence of sections, each a START record, its entries and an END record, then
// one FILEEND record. A program describes what it keeps of each section with one SkinSection per
// section number (from 1): the mask of the record types it stores and, per type, the array they go
// to, whose size is the capacity. Its loader is then a table and one call:
//
//   SkinSection sections[] = {{.Mask = 0x9E, .Texts = HomeTexts, .Flags = HomeFlags, ...}, ...};
//   LoadSkinSections(u"\\NandStore\\VRN\\Skin\\Setting_home.inf", sections);

#include <cstdint>
#include <span>

#include "framework/inf_file.h"
#include "framework/skin_records.h"

struct SkinSection {
  std::uint32_t Mask = 0;           // SKIN_MASK_* of the types stored
  std::span<SkinImage> Images{};    // IMAGE
  std::span<SkinText> Texts{};      // TEXT
  std::span<SkinFlag> Flags{};      // FLAG
  std::span<SkinIcon> Icons{};      // ICON
  std::span<SkinIcon> Buttons1{};   // BUTTON1
  std::span<SkinImage> BtnMasks{};  // BTNMASK
  std::span<SkinFlag> Buttons2{};   // BUTTON2
  std::span<SkinFlash> Flashes{};   // FLASH
};

// Parsers in place of the reader's own (Movix's take the images' sizes from the pack); a null one
// leaves the reader's. Image parses IMAGE and BTNMASK, Icon ICON and BUTTON1, Flag FLAG and BUTTON2.
struct SkinRecordParsers {
  void (*Image)(CInfFile& inf, std::u16string_view record, SkinImage& entry) = nullptr;
  void (*Icon)(CInfFile& inf, std::u16string_view record, SkinIcon& entry) = nullptr;
  void (*Flag)(CInfFile& inf, std::u16string_view record, SkinFlag& entry) = nullptr;
  void (*Flash)(CInfFile& inf, std::u16string_view record, SkinFlash& entry) = nullptr;
};

// Reads the skin file at the unit path into the sections. Records before a section's START are
// skipped; FILEEND, the end of the data or the START of a section past the last one ends the load.
// Within a section the entry index restarts at 0 whenever a record's code differs from the
// previous record's, and grows by one for every record, stored or not: a record is stored at that
// index when its type is in the mask and the index is below the capacity. Records of one type are
// therefore expected in one run; a second run of a type writes from entry 0 again. A section that
// lacks its END ends at the next START (which opens the next section) or FILEEND. Returns 1, also
// when the file is missing (the arrays then keep what they held).
int LoadSkinSections(const char16_t* path, std::span<const SkinSection> sections,
                     const SkinRecordParsers& parsers = {});

// The same for a reader whose data is already open.
int LoadSkinSections(CInfFile& inf, std::span<const SkinSection> sections, const SkinRecordParsers& parsers = {});
