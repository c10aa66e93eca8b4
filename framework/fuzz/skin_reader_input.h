/*
 * Feeds the same bytes through four passes: plain lines, single records, whole sections and text
 * tables. Each pass opens its own file object, so where one stops reading has no effect on the
 * next, and a pass whose OpenData returns nonzero is skipped. The parsed values stay in locals and
 * are not checked; what counts is that the calls return.
 */
#pragma once
// Runs the whole reader over one file's bytes: lines, records, every parser, the section loader and
// the text loader. Shared by the fuzz target and the test that replays the inputs it found.

#include <array>
#include <cstdint>
#include <span>

#include "framework/inf_file.h"
#include "framework/language_text.h"
#include "framework/skin_section_loader.h"
#include "framework/text_file.h"

inline void ReadSkinReaderInput(std::span<const std::uint8_t> bytes) {
  {
    CTextFile file;
    if (file.OpenData(bytes, u"input") == 0) {
      // Alternating a 7-unit buffer with a full-sized one brings in lines that are longer than the
      // space given.
      char16_t shortLine[7];
      char16_t line[INF_LINE_UNITS];
      while (file.ReadLine(shortLine) > 0 && file.ReadLine(line) > 0) {
      }
    }
  }
  {
    CInfFile inf;
    if (inf.OpenData(bytes, u"input") == 0) {
      char16_t record[INF_RECORD_UNITS];
      SkinImage image{};
      SkinText text{};
      SkinIcon icon{};
      SkinFlag flag{};
      SkinFlash flash{};
      TextEntry entry{};
      MovixTextEntry movixEntry{};
      // The end of the file stops this loop, not the returned code, so records with any code reach
      // the parsers.
      for (int code = inf.ReadRecord(record); !inf.AtEnd(); code = inf.ReadRecord(record)) {
        (void)code;
        // Every parser gets the record whatever its kind, and the targets keep what earlier
        // records left in them.
        inf.ParseImage(record, image);
        inf.ParseText(record, text);
        inf.ParseIcon(record, icon);
        inf.ParseFlag(record, flag);
        inf.ParseFlash(record, flash);
        inf.ParseLanguage(record, entry);
        inf.ParseLanguage(record, movixEntry);
      }
    }
  }
  {
    // Two entries per kind are few enough for a small input to hold more records than there is
    // room for.
    std::array<SkinImage, 2> images{}, btnMasks{};
    std::array<SkinText, 2> texts{};
    std::array<SkinFlag, 2> flags{}, buttons2{};
    std::array<SkinIcon, 2> icons{}, buttons1{};
    std::array<SkinFlash, 2> flashes{};
    const SkinSection all{.Mask = 0xFF,
                          .Images = images,
                          .Texts = texts,
                          .Flags = flags,
                          .Icons = icons,
                          .Buttons1 = buttons1,
                          .BtnMasks = btnMasks,
                          .Buttons2 = buttons2,
                          .Flashes = flashes};
    // The middle section names icons in its mask but is given no icon array; the outer two share
    // the same arrays, so the last writes over the first.
    const SkinSection sections[] = {all, {.Mask = SKIN_MASK_TEXT | SKIN_MASK_ICON, .Texts = texts}, all};
    CInfFile inf;
    if (inf.OpenData(bytes, u"input") == 0) LoadSkinSections(inf, sections);
  }
  {
    std::array<TextEntry, 4> table{};
    CInfFile inf;
    if (inf.OpenData(bytes, u"input") == 0) {
      // The table size passed here is the bound for i, since the lambda indexes without a check of
      // its own.
      LoadTextRecords(inf, table.size(), [&](std::size_t i) { return FieldsOf(table[i]); });
    }
  }
}
