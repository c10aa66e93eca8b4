/*
 * Pulls records from the .inf reader one at a time and routes each by its code into an array of
 * the current section. The loop in LoadSkinSections owns the section number and the entry index,
 * while StoreRecord and its helpers only decide whether and how one record is parsed. The code
 * read last is carried from one section to the next, which is how a section without an END hands
 * over the START that follows it.
 */
#include "framework/skin_section_loader.h"

#include <cstddef>
#include <string>

#include "framework/debug_out.h"

namespace {

// Drops a record silently, unparsed, when its type is masked out or its index is past the array. A
// mask bit set for an array left empty therefore stores nothing.
template <class Record, class Parse>
void StoreAt(std::uint32_t mask, std::uint32_t bit, std::span<Record> array, std::size_t index, Parse parse) {
  if ((mask & bit) != 0 && index < array.size()) parse(array[index]);
}

template <class Record>
void Parse(void (*parser)(CInfFile&, std::u16string_view, Record&), void (CInfFile::*own)(std::u16string_view, Record&),
           CInfFile& inf, std::u16string_view record, Record& entry) {
  if (parser) parser(inf, record, entry);
  else (inf.*own)(record, entry);
}

void StoreRecord(CInfFile& inf, const SkinSection& s, const SkinRecordParsers& p, int code, std::size_t j,
                 std::u16string_view record) {
  switch (code) {
    case INF_IMAGE:
      StoreAt(s.Mask, SKIN_MASK_IMAGE, s.Images, j,
              [&](SkinImage& r) { Parse(p.Image, &CInfFile::ParseImage, inf, record, r); });
      break;
    case INF_TEXT:
      StoreAt(s.Mask, SKIN_MASK_TEXT, s.Texts, j, [&](SkinText& r) { inf.ParseText(record, r); });
      break;
    case INF_FLAG:
      StoreAt(s.Mask, SKIN_MASK_FLAG, s.Flags, j,
              [&](SkinFlag& r) { Parse(p.Flag, &CInfFile::ParseFlag, inf, record, r); });
      break;
    case INF_ICON:
      StoreAt(s.Mask, SKIN_MASK_ICON, s.Icons, j,
              [&](SkinIcon& r) { Parse(p.Icon, &CInfFile::ParseIcon, inf, record, r); });
      break;
    case INF_BUTTON1:
      StoreAt(s.Mask, SKIN_MASK_BUTTON1, s.Buttons1, j,
              [&](SkinIcon& r) { Parse(p.Icon, &CInfFile::ParseButton1, inf, record, r); });
      break;
    case INF_BTNMASK:
      StoreAt(s.Mask, SKIN_MASK_BTNMASK, s.BtnMasks, j,
              [&](SkinImage& r) { Parse(p.Image, &CInfFile::ParseBtnMask, inf, record, r); });
      break;
    case INF_BUTTON2:
      StoreAt(s.Mask, SKIN_MASK_BUTTON2, s.Buttons2, j,
              [&](SkinFlag& r) { Parse(p.Flag, &CInfFile::ParseButton2, inf, record, r); });
      break;
    case INF_FLASH:
      StoreAt(s.Mask, SKIN_MASK_FLASH, s.Flashes, j,
              [&](SkinFlash& r) { Parse(p.Flash, &CInfFile::ParseFlash, inf, record, r); });
      break;
    default:  // START, END and FILEEND are handled by the loop; other records are only counted
      break;
  }
}

}  // namespace

int LoadSkinSections(CInfFile& inf, std::span<const SkinSection> sections, const SkinRecordParsers& parsers) {
  char16_t record[INF_RECORD_UNITS] = {0};
  int code = inf.ReadRecord(record);
  for (std::size_t number = 1;; ++number) {
    // Skipped when the section before ended at a START, as that record already opens this one.
    while (code != INF_START) {
      if (code == INF_FILEEND || inf.AtEnd()) return 1;
      code = inf.ReadRecord(record);
    }
    if (number > sections.size()) return 1;
    const SkinSection& section = sections[number - 1];

    int previous = INF_START;
    std::size_t j = 0;
    for (code = inf.ReadRecord(record); code != INF_END; code = inf.ReadRecord(record)) {
      if (code == INF_START || code == INF_FILEEND || inf.AtEnd()) {
        DebugOut(u"LoadSkinSections --section " + DebugNumber(static_cast<long long>(number)) + u" has no END: " +
                 std::u16string(inf.Path()) + u"\r\n");
        break;
      }
      // IMAGE, IMAGE, TEXT, IMAGE get the indices 0, 1, 0, 0, so the last one overwrites the first
      // image. An INF_NONE record between two TEXT records breaks their run in the same way.
      if (code != previous) j = 0;
      previous = code;
      StoreRecord(inf, section, parsers, code, j, record);
      ++j;
    }
    // Only an END is used up here. A START or FILEEND that cut the section short stays in code for
    // the search above.
    if (code == INF_END) code = inf.ReadRecord(record);
  }
}

int LoadSkinSections(const char16_t* path, std::span<const SkinSection> sections, const SkinRecordParsers& parsers) {
  CInfFile inf;
  if (inf.Open(path) != 0) return 1;
  return LoadSkinSections(inf, sections, parsers);
}
