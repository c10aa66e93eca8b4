#pragma once
// The unit's six background pictures: the IMAGE records of bg.inf name them, bg.pak says where
// each lies in bg.dat, and the launcher draws the chosen one into the display library's background
// buffer, which every program copies under its screens.

#include <cstdint>
#include <string_view>

#include "framework/skin_records.h"

inline constexpr std::uint32_t BACKGROUND_COUNT = 6;
inline constexpr std::u16string_view BG_INF_PATH = u"\\NandStore\\VRN\\SKIN\\bg.inf";
inline constexpr const char* BG_PAK_PATH = "\\NandStore\\VRN\\SKIN\\bg.pak";
inline constexpr std::u16string_view BG_DAT_PATH = u"\\NandStore\\VRN\\SKIN\\bg.dat";

struct BackgroundState {
  SkinImage Records[BACKGROUND_COUNT]{};
  std::uint32_t BackgroundBuffer = 0;  // the display library's buffer
};

// Reads the background records of bg.inf: at most seven sections, each storing its IMAGE records
// into the same six records. 1, also when the file is missing (the records then stay as they were).
int LoadBackgroundInf();

// The start-up's preparation: the records, the background buffer, and the background index bg.pak.
void PrepareBackgrounds();

// Draws background record `index` (0..5) from bg.dat into the background buffer: 1 when drawn; 0
// for another index or when bg.dat does not open (nothing is drawn), or the display library could
// not draw it.
int LoadBackground(std::uint32_t index);
