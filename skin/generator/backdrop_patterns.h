#pragma once
// The patterns a backdrop can lay over its gradient (pattern=...), drawn in pattern_colour:
//
//   arcs     concentric arcs around pattern_at, `cell` pixels apart
//   waves    `count` soft sine waves across the lower half
//   rays     `count` wedges of light from pattern_at, fading outwards
//   hex      a honeycomb of `cell`-pixel cells, brightest around pattern_at
//   carbon   a woven texture of `cell`-pixel tiles
//   bokeh    `count` soft discs of light scattered by `seed`
//   lines    diagonal hairlines `cell` pixels apart
//   spectrum the hues from red back to red, left to right (the colour gives the opacity)
//   none     nothing
#include <cairo.h>

#include "skin/generator/image_params.h"

namespace skingen {

void PaintBackdropPattern(cairo_t* cr, Size size, ImageParams& params);

}  // namespace skingen
