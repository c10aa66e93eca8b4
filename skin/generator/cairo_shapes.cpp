/*
 * Puts paths, sources and a soft glow on the caller's cairo context: the path and source helpers
 * leave their result set for the caller's next fill or stroke, while PaintGlow draws at once and
 * restores the source it found.
 */
#include "skin/generator/cairo_shapes.h"

#include <algorithm>
#include <numbers>

namespace skingen {
namespace {

void AddStop(cairo_pattern_t* pattern, double offset, Colour colour) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

}  // namespace

void SetColour(cairo_t* cr, Colour colour) { cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a); }

void RoundedRectanglePath(cairo_t* cr, double x, double y, double width, double height, double radius) {
  // Keeps opposite corners from overlapping: a 100 by 20 rectangle asked for radius 30 gets 10, so
  // its short ends become half circles.
  radius = std::clamp(radius, 0.0, std::min(width, height) / 2);
  constexpr double kQuarter = std::numbers::pi / 2;
  // Without a new sub-path, cairo_arc would draw a line from an earlier current point to the first
  // corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, kQuarter);
  cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, x + radius, y + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

void SetVerticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(gradient, 0, top);
  AddStop(gradient, 1, bottom);
  cairo_set_source(cr, gradient);
  // The context holds its own reference to the gradient, so this gives up only the local one.
  cairo_pattern_destroy(gradient);
}

void PaintGlow(cairo_t* cr, double cx, double cy, double radius, Colour colour) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  AddStop(glow, 0, colour);
  AddStop(glow, 0.5, colour.Faded(0.35));
  AddStop(glow, 1, colour.Faded(0));
  cairo_save(cr);
  cairo_set_source(cr, glow);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(glow);
}

}  // namespace skingen
