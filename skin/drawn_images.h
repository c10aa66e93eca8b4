#pragma once
// Images drawn in code, of the kinds a skin is made of: smooth backgrounds, rounded panels and
// buttons with soft edges, round icons. They make packs for tests and benchmarks whose data looks
// like a real skin's to the compressor and the drawing code.
#include <cstddef>
#include <string>

#include "skin/source_image.h"

namespace skin {

// Opaque, top to bottom from one colour to the other, with a faint grain as in a photographed
// texture (seeded, so the same arguments give the same pixels).
SourceImage Backdrop(std::string name, int width, int height, Rgba top, Rgba bottom, unsigned seed);

// A panel with rounded corners: `fill` inside, a lighter rim, transparent outside, the edge
// antialiased over one pixel.
SourceImage RoundedPanel(std::string name, int width, int height, int radius, Rgba fill);

// A ring of `thickness` pixels in a square of `size`, transparent elsewhere, antialiased.
SourceImage RingIcon(std::string name, int size, int thickness, Rgba colour);

// The same image with every opaque colour moved towards `tint` by half: a colour variant of a pack
// with the same layout.
SourceImage Tinted(const SourceImage& image, Rgba tint);

// A program skin of about `bytes` bytes of image data: screen backgrounds, then panels, buttons
// and icons in the proportions of the suite's skins (about two thirds opaque backgrounds).
ImageSet TypicalSkin(size_t bytes, unsigned seed);

}  // namespace skin
