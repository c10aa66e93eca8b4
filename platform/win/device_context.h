#pragma once
// Device contexts and drawing on them. A window's context draws on the unit screen inside the
// window while it is shown (and reads from there); the screen's context (window kNoWindow) covers the
// whole screen; a memory context draws into the bitmap selected into it. Drawing on the screen is
// shown at once (the viewer and the screenshot command read the unit screen). Contexts, fonts and
// bitmaps belong to the process that made them.
#include <cstdint>
#include <string_view>

#include "platform/pixbase/font_description.h"
#include "platform/pixbase/pix_rect.h"
#include "platform/win/bitmaps.h"
#include "platform/win/messages.h"

namespace win {

using DeviceContext = std::uint32_t;  // 0 is none
DeviceContext GetDeviceContext(Hwnd window);
bool ReleaseDeviceContext(Hwnd window, DeviceContext context);
bool IsDeviceContext(DeviceContext context);

// A memory context with no bitmap yet (drawing does nothing until one is selected).
DeviceContext CreateMemoryContext();
bool DeleteMemoryContext(DeviceContext context);
// Selects a bitmap into a memory context; the bitmap selected before (0 for none).
Bitmap SelectBitmap(DeviceContext context, Bitmap bitmap);

// A colour 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour RgbColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return red | green << 8 | static_cast<Colour>(blue) << 16;
}

// Fills {left, top, right, bottom} (right and bottom outside) with a colour.
bool FillRectangle(DeviceContext context, const PixRect& rect, Colour colour);

// Copies width x height pixels from (fromX, fromY) of one context to (x, y) of another; what lies
// outside either is left out.
bool CopyPixels(DeviceContext to, int x, int y, int width, int height, DeviceContext from, int fromX, int fromY);

// Fonts made from a description and drawn with pixbase::RenderText.
using Font = std::uint32_t;  // 0 is none
Font CreateFontFrom(const pixbase::FontDescription& description);
bool DeleteFont(Font font);
// Selects a font into a context; the font selected before (0 for none).
Font SelectFont(DeviceContext context, Font font);

inline constexpr int TRANSPARENT = 1;  // text over what is there (the only mode the suite uses)
inline constexpr int OPAQUE = 2;       // recorded; drawn as transparent
int SetBackgroundMode(DeviceContext context, int mode);  // the mode before; 0 for no context
Colour SetTextColour(DeviceContext context, Colour colour);  // the colour before

// Text format flags.
inline constexpr std::uint32_t DT_LEFT = 0x000;
inline constexpr std::uint32_t DT_CENTER = 0x001;
inline constexpr std::uint32_t DT_VCENTER = 0x004;
inline constexpr std::uint32_t DT_NOCLIP = 0x100;

// Draws one line of text in the context's font and text colour in the rectangle: centred across
// with DT_CENTER, down with DT_VCENTER (else at its left or top), cut at the rectangle unless
// DT_NOCLIP. Returns the text's height; 0 for no context, no font or text that cannot be rendered.
int DrawTextIn(DeviceContext context, std::u16string_view text, const PixRect& rect, std::uint32_t format);

}  // namespace win
