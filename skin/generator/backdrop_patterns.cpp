/*
 * Paints one decorative pattern, chosen by the image's parameters, over a backdrop on a cairo
 * context. PaintBackdropPattern finds the entry in kPatterns, fills a PatternStyle from the
 * parameters and the entry's defaults, and calls the entry's painter between cairo_save and
 * cairo_restore. Hex and Carbon draw into a group first and lay it down through
 * PopThroughSpotlight, while the others draw straight onto the context. The pattern colour's alpha
 * sets the strength throughout, so what lies beneath can show through.
 */
#include "skin/generator/backdrop_patterns.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "skin/generator/cairo_shapes.h"

namespace skingen {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The painters' shared input. `cell`, `count` and `seed` have no initial value and are set only
// for patterns that use them, so a painter may read just the fields its table entry provides for.
struct PatternStyle {
  Colour colour;
  Point at;       // the pattern's centre or origin
  double cell;    // spacing in pixels
  int count;      // elements of waves, rays and bokeh
  unsigned seed;  // bokeh's scattering
};

double Diagonal(Size size) { return std::hypot(size.width, size.height); }

void Arcs(cairo_t* cr, Size size, const PatternStyle& style) {
  cairo_set_line_width(cr, 1.2);
  // No corner is farther from the centre than the centre's distance from the origin plus the
  // diagonal, so the rings reach every corner even when the centre lies outside the image. For 800
  // by 480 with the centre in the middle this is about 1399, which at spacing 36 makes 38 rings.
  const double farthest = Diagonal(size) + std::hypot(style.at.x, style.at.y);
  int ring = 0;
  for (double radius = style.cell; radius < farthest; radius += style.cell, ++ring) {
    // Every fourth arc a little brighter, as on a turned metal face.
    SetColour(cr, ring % 4 == 0 ? style.colour : style.colour.Faded(0.5));
    // cairo_arc draws a line from the current point to its start if there is one; a new path has
    // none.
    cairo_new_path(cr);
    cairo_arc(cr, style.at.x, style.at.y, radius, 0, kTurn);
    cairo_stroke(cr);
  }
}

void Waves(cairo_t* cr, Size size, const PatternStyle& style) {
  const double w = size.width;
  const double h = size.height;
  for (int i = 0; i < style.count; ++i) {
    // The waves spread downwards from the middle: with 6 waves on a height of 480 the first runs
    // at 240 and the last at 380. Later waves are also taller, longer and shifted in phase, so
    // they do not run parallel.
    const double base = h * (0.5 + 0.35 * i / std::max(1, style.count));
    const double amplitude = h * (0.04 + 0.015 * i);
    const double wavelength = w * (0.8 + 0.17 * i);
    const double phase = 0.9 * i;
    cairo_new_path(cr);
    for (double x = 0; x <= w; x += 4) {
      double y = base + amplitude * std::sin(kTurn * x / wavelength + phase);
      if (x == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    // Each wave fades in from the left edge and out at the right.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, w, 0);
    Colour c = style.colour.Faded(1.0 - 0.08 * i);
    cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.35, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(fade, 0.7, c.r, c.g, c.b, c.a * 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, fade);
    cairo_set_line_width(cr, 1.5 + 0.5 * i);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
  }
}

void Rays(cairo_t* cr, Size size, const PatternStyle& style) {
  const double reach = Diagonal(size) * 1.2;
  // One gradient serves all the rays, since they share their centre. The context holds its own
  // reference to a source, so the pattern can be destroyed once the drawing is done.
  cairo_pattern_t* fade = cairo_pattern_create_radial(style.at.x, style.at.y, 0, style.at.x, style.at.y, reach);
  const Colour c = style.colour;
  cairo_pattern_add_color_stop_rgba(fade, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(fade, 0.6, c.r, c.g, c.b, c.a * 0.25);
  cairo_pattern_add_color_stop_rgba(fade, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, fade);
  // A ray fills half of its step: 18 rays give steps of 20 degrees, each 10 of ray and 10 of gap.
  const double step = kTurn / std::max(1, style.count);
  for (int i = 0; i < style.count; ++i) {
    // Angle 0 points right and angles grow clockwise on a y-down surface, so a quarter turn back
    // starts the first ray straight up.
    const double a0 = i * step - kTurn / 4;
    cairo_new_path(cr);
    cairo_move_to(cr, style.at.x, style.at.y);
    // The arc joins itself to the centre with a line, and closing the path adds the other side of
    // the wedge.
    cairo_arc(cr, style.at.x, style.at.y, reach, a0, a0 + step / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(fade);
}

// Lays the group drawn since cairo_push_group down through a spotlight around `at`.
void PopThroughSpotlight(cairo_t* cr, Size size, Point at) {
  // This must pair with one cairo_push_group by the caller: it ends the group and makes it the
  // source that the mask below lets through.
  cairo_pop_group_to_source(cr);
  const double reach = Diagonal(size) * 0.8;
  cairo_pattern_t* spot = cairo_pattern_create_radial(at.x, at.y, 0, at.x, at.y, reach);
  // A mask uses only the alpha, so the black does not tint anything. The pattern is full at `at`
  // and falls to 15 percent, which also holds beyond `reach`.
  cairo_pattern_add_color_stop_rgba(spot, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(spot, 1, 0, 0, 0, 0.15);
  cairo_mask(cr, spot);
  cairo_pattern_destroy(spot);
}

void Hex(cairo_t* cr, Size size, const PatternStyle& style) {
  const double r = style.cell;
  // Hexagons with a corner at the top are sqrt(3) * r wide, and their rows lie 1.5 * r apart so
  // that they interlock. For r = 28 that is about 48.5 across and 42 down.
  const double dx = std::sqrt(3.0) * r;
  const double dy = 1.5 * r;
  cairo_push_group(cr);
  SetColour(cr, style.colour);
  cairo_set_line_width(cr, 1.0);
  int row = 0;
  for (double cy = 0; cy < size.height + r; cy += dy, ++row) {
    // Odd rows start half a hexagon to the right, which fits their corners between those of the
    // row above.
    for (double cx = (row % 2) * dx / 2; cx < size.width + dx; cx += dx) {
      for (int k = 0; k < 6; ++k) {
        // The extra twelfth of a turn puts the corners at 30, 90, 150 degrees and so on, which
        // sets the hexagon on its point.
        double angle = kTurn / 6 * k + kTurn / 12;
        double x = cx + r * std::cos(angle);
        double y = cy + r * std::sin(angle);
        if (k == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x, y);
      }
      cairo_close_path(cr);
    }
  }
  // All outlines are stroked as one path, so an edge shared by two hexagons does not come out
  // stronger than the others.
  cairo_stroke(cr);
  PopThroughSpotlight(cr, size, style.at);
}

void Carbon(cairo_t* cr, Size size, const PatternStyle& style) {
  const double t = style.cell;
  const Colour c = style.colour;
  cairo_push_group(cr);
  int row = 0;
  for (double y = 0; y < size.height; y += t, ++row) {
    int column = 0;
    for (double x = 0; x < size.width; x += t, ++column) {
      // Tiles of the weave alternate between a horizontal and a vertical sheen.
      const bool across = (row + column) % 2 == 0;
      cairo_pattern_t* sheen =
          across ? cairo_pattern_create_linear(x, y, x, y + t) : cairo_pattern_create_linear(x, y, x + t, y);
      cairo_pattern_add_color_stop_rgba(sheen, 0, c.r, c.g, c.b, 0);
      cairo_pattern_add_color_stop_rgba(sheen, 0.5, c.r, c.g, c.b, c.a);
      cairo_pattern_add_color_stop_rgba(sheen, 1, c.r, c.g, c.b, 0);
      cairo_set_source(cr, sheen);
      // Half a pixel is left free on each side, so neighbouring tiles are parted by a one-pixel
      // gap: a cell of 8 gives a tile of 7.
      cairo_rectangle(cr, x + 0.5, y + 0.5, t - 1, t - 1);
      cairo_fill(cr);
      cairo_pattern_destroy(sheen);
    }
  }
  PopThroughSpotlight(cr, size, style.at);
}

// A small generator of its own, so the scattering is the same on every machine.
uint32_t NextRandom(uint32_t& state) {
  // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
  state = state * 1664525u + 1013904223u;
  // The low bits of such a generator repeat after short periods, so the lowest eight are dropped.
  return state >> 8;
}

// Sixteen bits divided by 65535 include both ends: 0 gives 0.0 and 0xFFFF gives 1.0.
double RandomUnit(uint32_t& state) { return (NextRandom(state) & 0xFFFF) / 65535.0; }

void Bokeh(cairo_t* cr, Size size, const PatternStyle& style) {
  uint32_t state = style.seed * 2654435761u + 1;
  for (int i = 0; i < style.count; ++i) {
    // Each disc takes four draws in a fixed order: x, y, radius, strength. Another draw in between
    // would move every disc after it, while a larger count only adds discs to the same scattering.
    const double x = RandomUnit(state) * size.width;
    const double y = RandomUnit(state) * size.height;
    const double radius = 10 + RandomUnit(state) * 60;
    const Colour c = style.colour.Faded(0.3 + 0.7 * RandomUnit(state));
    cairo_pattern_t* disc = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(disc, 0, c.r, c.g, c.b, c.a * 0.6);
    // The disc is strongest near its border and weaker in the middle, like an out-of-focus light,
    // and the last 15 percent fade out for a soft edge.
    cairo_pattern_add_color_stop_rgba(disc, 0.85, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(disc, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, disc);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, kTurn);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
  }
}

void Lines(cairo_t* cr, Size size, const PatternStyle& style) {
  SetColour(cr, style.colour);
  cairo_set_line_width(cr, 1.0);
  // The sideways run of a line at 60 degrees over the full height: about 277 pixels for 480.
  const double rise = size.height / std::tan(std::numbers::pi / 3);
  // Starting one run to the left of the image lets the first lines cross its upper left corner.
  for (double x = -rise; x < size.width + rise; x += style.cell) {
    cairo_move_to(cr, x, size.height);
    cairo_line_to(cr, x + rise, 0);
  }
  cairo_stroke(cr);
}

// The hues from red through yellow, green, cyan, blue and magenta back to red, left to right, at
// the pattern colour's opacity.
void Spectrum(cairo_t* cr, Size size, const PatternStyle& style) {
  constexpr std::array<std::array<double, 3>, 7> kHues = {{
      {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}};
  cairo_pattern_t* sweep = cairo_pattern_create_linear(0, 0, size.width, 0);
  for (std::size_t i = 0; i < kHues.size(); ++i) {
    // Seven stops lie a sixth of the width apart, the first at 0 and the last at exactly 1.
    const double at = static_cast<double>(i) / static_cast<double>(kHues.size() - 1);
    cairo_pattern_add_color_stop_rgba(sweep, at, kHues[i][0], kHues[i][1], kHues[i][2], style.colour.a);
  }
  cairo_set_source(cr, sweep);
  cairo_rectangle(cr, 0, 0, size.width, size.height);
  cairo_fill(cr);
  cairo_pattern_destroy(sweep);
}

using PatternPainter = void (*)(cairo_t*, Size, const PatternStyle&);

// A zero `cell` or `count` means that the pattern has no such parameter: it is not read, and the
// painter must not use the field.
struct Pattern {
  std::string_view name;
  PatternPainter paint;  // null for none
  double cell;           // the default spacing
  int count;             // the default number of elements
};

constexpr std::array<Pattern, 9> kPatterns = {{
    {"none", nullptr, 0, 0},
    {"arcs", Arcs, 36, 0},
    {"waves", Waves, 0, 6},
    {"rays", Rays, 0, 18},
    {"hex", Hex, 28, 0},
    {"carbon", Carbon, 8, 0},
    {"bokeh", Bokeh, 0, 26},
    {"lines", Lines, 14, 0},
    {"spectrum", Spectrum, 0, 0},
}};

}  // namespace

void PaintBackdropPattern(cairo_t* cr, Size size, ImageParams& params) {
  std::array<std::string_view, kPatterns.size()> names;
  for (size_t i = 0; i < kPatterns.size(); ++i) names[i] = kPatterns[i].name;
  const std::string name = params.Choice("pattern", names, "none");
  // The search starts from the first entry, so "none" has to stay at the head of the table.
  const Pattern* pattern = &kPatterns[0];
  for (const auto& candidate : kPatterns)
    if (candidate.name == name) pattern = &candidate;
  // Returning here, before the colour is asked for, lets an image without a pattern leave out
  // pattern_colour.
  if (pattern->paint == nullptr) return;

  PatternStyle style;
  style.colour = params.RequiredColour("pattern_colour");
  style.at = params.PointOr("pattern_at", {size.width / 2.0, size.height / 2.0});
  if (pattern->cell > 0) style.cell = params.Number("cell", pattern->cell, 2, 400);
  if (pattern->count > 0) style.count = static_cast<int>(params.Number("count", pattern->count, 1, 200));
  if (pattern->paint == Bokeh) style.seed = static_cast<unsigned>(params.Number("seed", 1, 0, 1e9));
  // The painters change the source and the line width freely; the save and restore keep that from
  // the caller's later drawing.
  cairo_save(cr);
  pattern->paint(cr, size, style);
  cairo_restore(cr);
}

}  // namespace skingen
