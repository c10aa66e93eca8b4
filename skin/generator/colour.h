#pragma once
// Colours of the image descriptions: "#rrggbb" or "#rrggbbaa" (aa the opacity, ff opaque).
#include <optional>
#include <string_view>

namespace skingen {

struct Colour {
  double r = 0;  // each 0..1, not premultiplied
  double g = 0;
  double b = 0;
  double a = 1;
  friend bool operator==(const Colour&, const Colour&) = default;

  // The same colour at `opacity` (0..1) times its own.
  Colour Faded(double opacity) const { return {r, g, b, a * opacity}; }
  // The colour moved towards white (amount > 0) or black (amount < 0) by |amount| (0..1).
  Colour Lightened(double amount) const;
};

std::optional<Colour> ParseHexColour(std::string_view text);

}  // namespace skingen
