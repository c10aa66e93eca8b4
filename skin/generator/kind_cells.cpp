// cells: a grid of rounded cells, some of them lit (a choice among places laid out as a grid, the
// chosen one lit); transparent between the cells.
//   columns=N rows=N (3, 3)  gap=PX (6) between the cells, margin=PX (the gap) around them  radius=R (10)
//   fill=COLOUR rim=COLOUR   the cells; lit_fill=COLOUR lit_rim=COLOUR  the lit cells
//   lit=C,R  the lit cell (column C, row R, counted from 0); lit_row=R  a whole row lit as one cell
//   glyph1=e88a glyph2=... glyph_size=PX (45 % of a cell's shorter side)  a glyph in the middle of
//                            cell 1, 2, ... (counted along the rows)
#include <algorithm>
#include <string>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/image_kinds.h"
#include "skin/generator/painted_text.h"

namespace skingen {
namespace {

struct LitCells {
  int column = -1;  // -1: every cell of the row
  int row = -1;     // -1: none
};

LitCells ReadLit(ImageParams& params, int columns, int rows) {
  LitCells cells;
  if (params.Has("lit_row")) cells.row = static_cast<int>(params.Number("lit_row", 0, 0, rows - 1));
  if (params.Has("lit")) {
    const Point cell = params.PointOr("lit", {0, 0});
    if (cell.x < 0 || cell.x >= columns || cell.y < 0 || cell.y >= rows) {
      params.Fault("lit", "names a cell outside the grid");
      return {};
    }
    cells.column = static_cast<int>(cell.x);
    cells.row = static_cast<int>(cell.y);
  }
  return cells;
}

}  // namespace

void PaintCells(cairo_t* cr, Size size, ImageParams& params) {
  const int columns = static_cast<int>(params.Number("columns", 3, 1, 20));
  const int rows = static_cast<int>(params.Number("rows", 3, 1, 20));
  const double gap = params.Number("gap", 6, 0, 200);
  const double margin = params.Number("margin", gap, 0, 200);
  const double radius = params.Number("radius", 10, 0, 200);
  const Colour fill = params.ColourOr("fill", {0.16, 0.19, 0.23, 0.88});
  const Colour rim = params.ColourOr("rim", {1, 1, 1, 0.3});
  const Colour litFill = params.ColourOr("lit_fill", {1, 1, 1, 0.8});
  const Colour litRim = params.ColourOr("lit_rim", {1, 1, 1, 1});
  const LitCells lit = ReadLit(params, columns, rows);
  const double cellWidth = (size.width - 2 * margin - gap * (columns - 1)) / columns;
  const double cellHeight = (size.height - 2 * margin - gap * (rows - 1)) / rows;
  if (cellWidth < 2 || cellHeight < 2) params.Fault("gap", "leaves no room for the cells");

  auto paintCell = [&](double x, double y, double width, bool on) {
    RoundedRectanglePath(cr, x, y, width, cellHeight, radius);
    SetColour(cr, on ? litFill : fill);
    cairo_fill_preserve(cr);
    SetColour(cr, on ? litRim : rim);
    cairo_set_line_width(cr, on ? 2.5 : 1.5);
    cairo_stroke(cr);
  };
  const double glyphSize = params.Number("glyph_size", std::min(cellWidth, cellHeight) * 0.45, 4, 2000);
  for (int row = 0; row < rows; ++row) {
    const double y = margin + row * (cellHeight + gap);
    const bool rowLit = lit.row == row && lit.column == -1;
    if (rowLit) paintCell(margin, y, size.width - 2 * margin, true);  // the lit row as one cell
    for (int column = 0; column < columns; ++column) {
      const double x = margin + column * (cellWidth + gap);
      const bool on = rowLit || (lit.row == row && lit.column == column);
      if (!rowLit) paintCell(x, y, cellWidth, on);
      const std::string key = "glyph" + std::to_string(row * columns + column + 1);
      const Colour glyphColour = on ? Colour{0.1, 0.1, 0.1, 1} : Colour{1, 1, 1, 1};
      PaintGlyphValue(cr, params, key, glyphSize, {x + cellWidth / 2, y + cellHeight / 2}, glyphColour);
    }
  }
}

}  // namespace skingen
