#pragma once
// The kinds of image a description can ask for (kind=...), each drawn by its painter from the
// description's values:
//
//   backdrop  an opaque screen background: a vertical gradient, a glow, a pattern, a vignette
//   panel     a rounded panel with a gradient, a gloss and a rim; transparent outside
//   button    a panel with an icon glyph and a label under it
//   icon      an icon glyph, on a disc or in a ring if asked for; transparent around it
//   label     one line of text; transparent around it
//   numbered_card  a flat card in the colour of its number, the number in large digits (Demo's pictures)
//   arc       a stroke along a circle; transparent around it
//   hand      a clock hand from the image's centre up to its top; transparent around it
//   dial      a clock face's marks and centre cap, transparent between them
//   cells     a grid of rounded cells, the chosen ones lit
//   wave      a sine wave across the image
#include <cairo.h>

#include <string>
#include <string_view>

#include "skin/generator/image_params.h"

namespace skingen {

using KindPainter = void (*)(cairo_t* cr, Size size, ImageParams& params);

struct ImageKind {
  std::string_view name;
  KindPainter paint;
};

const ImageKind* FindImageKind(std::string_view name);
std::string ImageKindList();

void PaintBackdrop(cairo_t* cr, Size size, ImageParams& params);
void PaintPanel(cairo_t* cr, Size size, ImageParams& params);
void PaintButton(cairo_t* cr, Size size, ImageParams& params);
void PaintIcon(cairo_t* cr, Size size, ImageParams& params);
void PaintOsdAtlas(cairo_t* cr, Size size, ImageParams& params);
void PaintLabel(cairo_t* cr, Size size, ImageParams& params);
void PaintNumberedCard(cairo_t* cr, Size size, ImageParams& params);
void PaintArc(cairo_t* cr, Size size, ImageParams& params);
void PaintHand(cairo_t* cr, Size size, ImageParams& params);
void PaintDial(cairo_t* cr, Size size, ImageParams& params);
void PaintCells(cairo_t* cr, Size size, ImageParams& params);
void PaintWave(cairo_t* cr, Size size, ImageParams& params);

}  // namespace skingen
