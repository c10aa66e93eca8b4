#pragma once
// Draws one image description in one colour of its pack.
#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>

#include "skin/generator/pack_source.h"
#include "skin/generator/source_fault.h"

namespace skingen {

// A drawn image: 32-bit pixels with alpha, owned.
class Picture {
 public:
  explicit Picture(cairo_surface_t* surface) : surface_(surface) {}
  Picture(Picture&& other) noexcept : surface_(other.surface_) { other.surface_ = nullptr; }
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  int Width() const;
  int Height() const;
  // Straight (not premultiplied) red, green, blue and alpha of a pixel.
  struct Pixel {
    uint8_t r, g, b, a;
    friend bool operator==(const Pixel&, const Pixel&) = default;
  };
  Pixel At(int x, int y) const;
  // Writes the picture as a PNG with alpha; false when the file cannot be written.
  bool WritePng(const std::string& hostPath) const;

 private:
  cairo_surface_t* surface_;
};

// Draws `image` with the colours of `variant`; nothing, with the faults of the description, when
// a value is missing, wrong or unknown to the image's kind.
std::optional<Picture> PaintImage(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant,
                                  FaultList& faults);

// Checks the description as PaintImage does, without drawing any pixels.
bool CheckImage(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant, FaultList& faults);

}  // namespace skingen
