#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace skin {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

// An image as the pack writer takes it (read from a PNG file or drawn in code): 8 bits per channel,
// straight (not premultiplied) alpha, rows top first.
struct SourceImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;

  SourceImage() = default;
  SourceImage(std::string imageName, int w, int h, Rgba fill = {})
      : name(std::move(imageName)), width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  Rgba& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Rgba& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// The images of one colour of a pack.
using ImageSet = std::vector<SourceImage>;

}  // namespace skin
