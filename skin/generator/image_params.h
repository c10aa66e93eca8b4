#pragma once
// The values of one image description as its painter asks for them: each is read as the type the
// painter needs, a fault names the value's line, and a key no painter asked for is a fault too (a
// misspelt key would otherwise go unnoticed).
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "skin/generator/colour.h"
#include "skin/generator/pack_source.h"
#include "skin/generator/source_fault.h"

namespace skingen {

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

class ImageParams {
 public:
  ImageParams(const std::string& path, const ImageDescription& image, const ColourVariant& variant, FaultList& faults);

  const std::string& Name() const { return image_.name; }
  bool Has(std::string_view key) const { return image_.values.contains(std::string(key)); }

  // Required values: a fault when missing or wrong, and a stand-in value to go on with.
  std::string Kind();
  Size ImageSize();
  Colour RequiredColour(std::string_view key);

  // Optional values: the fallback when missing, a fault (and the fallback) when wrong.
  std::optional<Colour> OptionalColour(std::string_view key);
  Colour ColourOr(std::string_view key, Colour fallback);
  double Number(std::string_view key, double fallback, double low, double high);
  Point PointOr(std::string_view key, Point fallback);
  std::string TextOr(std::string_view key, std::string fallback);
  std::string Choice(std::string_view key, std::span<const std::string_view> choices, std::string_view fallback);
  // A code point written in hexadecimal ("e88a"), for icon glyphs.
  std::optional<char32_t> Glyph(std::string_view key);

  // A fault of the value of `key` found while drawing (a glyph the font lacks).
  void Fault(std::string_view key, std::string message);
  // Faults for the keys that were never asked for.
  void ReportUnusedKeys();
  bool Failed() const { return failed_; }

 private:
  const ImageValue* Find(std::string_view key);
  std::optional<Colour> ReadColour(std::string_view key, const ImageValue& value);

  std::string path_;
  const ImageDescription& image_;
  const ColourVariant& variant_;
  FaultList& faults_;
  std::set<std::string, std::less<>> used_;
  bool failed_ = false;
};

}  // namespace skingen
