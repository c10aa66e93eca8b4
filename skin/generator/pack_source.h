#pragma once
// An image pack description: images/PACK.txt describes the images of one pack and the files the
// pack writer makes of them.
//
//   pak Setting_Red.pak             the image index (one for every colour of the pack)
//   raw                             store the image data as it is, not compressed (bg.dat)
//   pictures                        a picture pack (Demo's): one dat line, each image a compressed
//                                   stream of its own in it (picture_pack_format.h)
//   region 8388608                  the most image data the pack may take (the writer's default
//                                   is a program skin's region)
//   dat Red Setting_Red.dat accent=#d03030
//   dat amber Setting_amber.dat accent=#f0a020
//                                   one colour of the pack: its word (the image folder's name), its
//                                   data file, and the colours its images are drawn with by name
//   image NAME key=value ...        one image: kind=..., size=W,H and what the kind takes;
//     key=value ...                 indented lines go on with the image above
//   series PREFIX COUNT key=value   COUNT images of one rule, named PREFIX000, PREFIX001, ..., each
//                                   also given number=n; indented lines go on with all of them
//
// A value with spaces is quoted: label="SD card". A colour is "#rrggbb", "#rrggbbaa", a name of the
// dat lines, or a name with an opacity in percent: accent/40. Every dat line names the same colours.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "skin/generator/colour.h"
#include "skin/generator/source_fault.h"
#include "skin/generator/source_lines.h"

namespace skingen {

struct ColourVariant {
  int line = 0;
  std::string word;     // "Red", the folder of its images
  std::string datFile;  // "Setting_Red.dat"
  std::map<std::string, Colour> colours;
};

struct ImageValue {
  int line = 0;
  std::string text;
};

struct ImageDescription {
  int line = 0;
  std::string name;
  std::map<std::string, ImageValue> values;  // by key
};

struct PackSource {
  std::string path;
  std::string name;  // the description's file name without ".txt"
  int pakLine = 0;
  std::string pakFile;
  bool raw = false;
  bool pictures = false;
  size_t region = 0;  // 0: the writer's default
  std::vector<ColourVariant> colours;
  std::vector<ImageDescription> images;
};

// Reads and checks a description; nothing when a line has a fault (all are listed). What the
// images' values mean is checked when they are drawn.
std::optional<PackSource> ReadPackSource(const std::string& path, FaultList& faults);
std::optional<PackSource> ParsePackSource(const std::string& path, const std::vector<SourceLine>& lines,
                                          FaultList& faults);

}  // namespace skingen
