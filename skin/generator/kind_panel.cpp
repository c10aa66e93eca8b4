// panel: a rounded panel, transparent outside its shape (see panel_body.h for its values).
#include "skin/generator/image_kinds.h"
#include "skin/generator/panel_body.h"

namespace skingen {

void PaintPanel(cairo_t* cr, Size size, ImageParams& params) { PaintPanelBody(cr, size, params); }

}  // namespace skingen
