/*
 * Turns the text values of one image description into numbers, points, colours, choices and code
 * points. The readers look their key up through Find, which notes it in used_, then parse the
 * text. A bad value goes to Fault, which files it under a source line and sets failed_, and the
 * reader still returns something to draw with, so one run can gather several faults.
 * ReportUnusedKeys compares the description with used_, so it has to come after all the reading.
 */
#include "skin/generator/image_params.h"

#include <charconv>
#include <cstdio>

namespace skingen {
namespace {

// The largest side of an image the skin draws; the screen is 800 by 480, Movix's OSD atlas 800 by
// 4642.
constexpr int kMaxSide = 8192;

// The whole text must be the number: "12px", "1e3", " 5" and an empty text all give nullopt, since
// from_chars skips no blanks and the fixed format stops at an exponent.
std::optional<double> ReadDecimal(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits at the first comma only, so "1,2,3" fails because "2,3" is no decimal, and "1, 2" fails
// on the blank.
std::optional<std::pair<double, double>> ReadPair(std::string_view text) {
  size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto first = ReadDecimal(text.substr(0, comma));
  auto second = ReadDecimal(text.substr(comma + 1));
  if (!first || !second) return std::nullopt;
  return std::pair{*first, *second};
}

std::string Shown(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

}  // namespace

// Only the path is copied; the description, the variant and the fault list are held by reference
// and must outlive this object.
ImageParams::ImageParams(const std::string& path, const ImageDescription& image, const ColourVariant& variant,
                         FaultList& faults)
    : path_(path), image_(image), variant_(variant), faults_(faults) {}

// Marks a key as used only when it is present. Has does not mark, so a key merely tested with Has
// still counts as unused.
const ImageValue* ImageParams::Find(std::string_view key) {
  auto it = image_.values.find(std::string(key));
  if (it == image_.values.end()) return nullptr;
  used_.insert(std::string(key));
  return &it->second;
}

void ImageParams::Fault(std::string_view key, std::string message) {
  // Looks the key up directly, not through Find, so that reporting a fault never marks the key as
  // used. A missing key has no line of its own and takes the image's.
  auto it = image_.values.find(std::string(key));
  int line = it == image_.values.end() ? image_.line : it->second.line;
  faults_.Add({path_, line}, "image " + image_.name + ": " + message);
  failed_ = true;
}

std::string ImageParams::Kind() {
  const ImageValue* value = Find("kind");
  if (value == nullptr) {
    Fault("kind", "no kind=");
    return {};
  }
  return value->text;
}

Size ImageParams::ImageSize() {
  const ImageValue* value = Find("size");
  if (value == nullptr) {
    Fault("size", "no size=WIDTH,HEIGHT");
    return {1, 1};
  }
  auto pair = ReadPair(value->text);
  // The range tests stand before the casts because converting a double too large for int is
  // undefined. The casts then catch fractions: 800.5 becomes 800, which differs.
  if (!pair || pair->first < 1 || pair->second < 1 || pair->first > kMaxSide || pair->second > kMaxSide ||
      pair->first != static_cast<int>(pair->first) || pair->second != static_cast<int>(pair->second)) {
    Fault("size", "size=" + value->text + " is not WIDTH,HEIGHT in whole pixels of 1.." + std::to_string(kMaxSide));
    return {1, 1};
  }
  return {static_cast<int>(pair->first), static_cast<int>(pair->second)};
}

std::optional<Colour> ImageParams::ReadColour(std::string_view key, const ImageValue& value) {
  std::string_view text = value.text;
  if (text.starts_with('#')) {
    if (auto colour = ParseHexColour(text)) return colour;
    Fault(key, std::string(key) + "=" + value.text + " is not #rrggbb or #rrggbbaa");
    return std::nullopt;
  }
  // A name of the dat lines, perhaps with an opacity: accent/40.
  double opacity = 1;
  size_t slash = text.find('/');
  if (slash != std::string_view::npos) {
    auto percent = ReadDecimal(text.substr(slash + 1));
    if (!percent || *percent < 0 || *percent > 100) {
      Fault(key, std::string(key) + "=" + value.text + ": the opacity after \"/\" is a percentage 0..100");
      return std::nullopt;
    }
    // For accent/40 the opacity becomes 0.4 and the text shrinks to "accent" for the lookup; the
    // messages use value.text to show the value as written.
    opacity = *percent / 100;
    text = text.substr(0, slash);
  }
  auto it = variant_.colours.find(std::string(text));
  if (it == variant_.colours.end()) {
    Fault(key, std::string(key) + "=" + value.text + " is neither #rrggbb nor a colour of the dat lines");
    return std::nullopt;
  }
  return it->second.Faded(opacity);
}

Colour ImageParams::RequiredColour(std::string_view key) {
  const ImageValue* value = Find(key);
  if (value == nullptr) {
    Fault(key, "no " + std::string(key) + "=");
    return {};
  }
  return ReadColour(key, *value).value_or(Colour{});
}

// Missing and wrong both give nullopt; only the wrong value leaves a fault.
std::optional<Colour> ImageParams::OptionalColour(std::string_view key) {
  const ImageValue* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return ReadColour(key, *value);
}

Colour ImageParams::ColourOr(std::string_view key, Colour fallback) { return OptionalColour(key).value_or(fallback); }

// Both bounds are allowed values. The fallback is returned without being checked against them.
double ImageParams::Number(std::string_view key, double fallback, double low, double high) {
  const ImageValue* value = Find(key);
  if (value == nullptr) return fallback;
  auto number = ReadDecimal(value->text);
  if (!number || *number < low || *number > high) {
    Fault(key, std::string(key) + "=" + value->text + " is not a number of " + Shown(low) + ".." + Shown(high));
    return fallback;
  }
  return *number;
}

// Sets no range; a caller that needs one tests the point itself and calls Fault.
Point ImageParams::PointOr(std::string_view key, Point fallback) {
  const ImageValue* value = Find(key);
  if (value == nullptr) return fallback;
  auto pair = ReadPair(value->text);
  if (!pair) {
    Fault(key, std::string(key) + "=" + value->text + " is not X,Y");
    return fallback;
  }
  return {pair->first, pair->second};
}

std::string ImageParams::TextOr(std::string_view key, std::string fallback) {
  const ImageValue* value = Find(key);
  return value == nullptr ? fallback : value->text;
}

std::string ImageParams::Choice(std::string_view key, std::span<const std::string_view> choices,
                                std::string_view fallback) {
  const ImageValue* value = Find(key);
  if (value == nullptr) return std::string(fallback);
  std::string list;
  for (std::string_view choice : choices) {
    if (choice == value->text) return value->text;
    // Gathers the names passed over, so the list is complete just when nothing matched and the
    // message needs it.
    list += (list.empty() ? "" : ", ") + std::string(choice);
  }
  Fault(key, std::string(key) + "=" + value->text + " is none of " + list);
  return std::string(fallback);
}

std::optional<char32_t> ImageParams::Glyph(std::string_view key) {
  const ImageValue* value = Find(key);
  if (value == nullptr) return std::nullopt;
  unsigned long code = 0;
  const std::string& text = value->text;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, 16);
  // A prefix is refused, as "0xe88a" stops at the x; 10FFFF is the last Unicode code point.
  if (error != std::errc() || end != text.data() + text.size() || code == 0 || code > 0x10FFFF) {
    Fault(key, std::string(key) + "=" + text + " is not a code point in hexadecimal (e88a)");
    return std::nullopt;
  }
  return static_cast<char32_t>(code);
}

// A key read only under a condition is reported when that condition fails: PaintIcon asks for
// ring_width only if ring gave a colour.
void ImageParams::ReportUnusedKeys() {
  for (const auto& [key, value] : image_.values)
    if (!used_.contains(key)) Fault(key, "the kind takes no " + key + "=");
}

}  // namespace skingen
