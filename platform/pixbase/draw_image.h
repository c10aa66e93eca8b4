#pragma once
#include <cstdint>
#include <optional>

#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/image_view.h"

namespace pixbase {

// Draws an image with its top left corner at (x, y) into a screen-sized buffer, clipped at the
// buffer's edges, honouring its alpha as `use` says.
void DrawImage(uint16_t* buffer, const ImageView& image, int x, int y, AlphaUse use);

// The image a draw call names, or nothing for no name, the name "@" (no image) or a name that no
// loaded pack holds; a missing name is logged once per process.
std::optional<ImageView> FindImageToDraw(const char16_t* name, const char* call);

}  // namespace pixbase

// Draws the image `name` of the loaded packs with its top left corner at (x, y) into `buffer` (a
// drawing buffer of the screen's size), clipped at its edges. `mode` is one of draw_modes.h. 1 when
// the image was drawn, also partly; 0 when nothing was drawn (no buffer, no image, "@", or no pixel
// on the screen). The second argument is not used.
int DD_DrawUiObject(uint16_t* buffer, int unused, const char16_t* name, int x, int y, uint32_t mode);

// Draws the image `name` turned by `angle` whole degrees clockwise (negative angles turn it
// anticlockwise) about its centre, the centre landing on pixel (centreX, centreY); the image is
// blended by its alpha. Angle 0 draws the image as DD_DrawUiObject would at (centreX - width / 2,
// centreY - height / 2), so a clock hand is stored pointing to 12 o'clock in an image whose centre
// (best an odd width and height) is the hand's pivot. Each pixel takes the nearest image pixel;
// quarter turns keep every pixel. The last argument is not used. Results as DD_DrawUiObject.
int DD_DrawUiObjectRotate(uint16_t* buffer, const char16_t* name, int centreX, int centreY, int angle, int unused);
