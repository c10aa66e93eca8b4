#pragma once
// The SkinPackTable: the five colour packs of the chosen colours, read whole into the zip map back
// to back in index order (Setting, Tuner, BlueTooth, Movix, Dynamic), and their decompression into
// the image map when another program's skin is needed. At start-up the packs are only read; the
// first program ModeCode decompresses.

#include <cstdint>
#include <string_view>

#include "corvane/skin/skin_pack_names.h"

struct SkinPackEntry {
  std::uint32_t Size = 0;            // bytes; 0: no pack, never decompressed
  std::uint8_t* Address = nullptr;   // in the zip map
};

struct SkinPackState {
  std::uint8_t* ZipMapFileAddr = nullptr;
  std::uint8_t* ImgMapFileAddr = nullptr;
  SkinPackEntry SkinPackTable[SKIN_PACK_COUNT + 1]{};  // index 1..5; 0 is not used
};

// Reads the whole file at `path` to the place of pack `pack` (1..5) in the zip map: right after
// packs 1..pack-1 by their recorded sizes. Records the place and the file's length, and returns 1.
// A file that does not open, and one that would reach past the zip map (a debug line), gets size 0,
// so that no bytes of an earlier pack at that place are ever decompressed as this one; 0 then. 0 for
// another index or before the zip map exists.
int LoadSkinPack(std::u16string_view path, std::uint32_t pack);

// Reads all five anew in the colours of the master copy: the four program packs in its colour index,
// the Dynamic pack in its Dynamic colour index (an index above 5 as colour 0).
void LoadSkinPacks();

// Decompresses pack 1..5 into the image map: the program packs to its start (their region is 12 MB),
// the Dynamic pack to +0xC00000 (8 MB). A pack whose stated output is larger than its region, or that
// states none, is refused with a debug line before anything is written. Returns the output length;
// 0 for another index, a pack of size 0, a refused pack or a failed decompression (the images in the
// map then stay as they were, unless the library found the stream damaged while writing it).
std::uint32_t DeCompressZipFile(std::uint32_t pack);
