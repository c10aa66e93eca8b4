/*
 * Computes skin-like images pixel by pixel and gathers them into a set of a wanted size. The
 * shapes work out a signed distance from their edge at each pixel centre and turn it into alpha
 * through Coverage, which gives the soft edges. TypicalSkin first spends its share on backdrops,
 * then adds panels and rings until the byte count is reached. All randomness comes from generators
 * seeded by the caller's value.
 */
#include "skin/drawn_images.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/pixbase/pak_format.h"

namespace skin {
namespace {

// The difference is taken as an int, so mixing towards a smaller value works too: 200 to 100 at
// 0.5 gives 150.
uint8_t Mix(uint8_t a, uint8_t b, double t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }

uint8_t Clamp8(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Coverage (0..1) of a pixel by a shape whose signed distance from its edge (negative inside) is d.
double Coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

}  // namespace

SourceImage Backdrop(std::string name, int width, int height, Rgba top, Rgba bottom, unsigned seed) {
  SourceImage image(std::move(name), width, height);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> grain(-6, 6);
  for (int y = 0; y < height; ++y) {
    double t = height > 1 ? double(y) / (height - 1) : 0.0;
    Rgba row{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t), 255};
    for (int x = 0; x < width; ++x) {
      // One grain value is added to all three channels, so the noise changes the brightness and
      // hardly the hue.
      int g = grain(random);
      image.At(x, y) = Rgba{Clamp8(row.r + g), Clamp8(row.g + g), Clamp8(row.b + g), 255};
    }
  }
  return image;
}

SourceImage RoundedPanel(std::string name, int width, int height, int radius, Rgba fill) {
  SourceImage image(std::move(name), width, height, Rgba{0, 0, 0, 0});
  // The radius is held to half the shorter side, so opposite corners cannot overlap: a 100 by 20
  // panel asked for radius 30 gets 10.
  const double r = std::max(1, std::min({radius, width / 2, height / 2}));
  const Rgba rim{Clamp8(fill.r + 60), Clamp8(fill.g + 60), Clamp8(fill.b + 60), fill.a};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Distance from the rounded rectangle's edge: the corner circles, or the straight sides.
      double cx = std::clamp(x + 0.5, r, width - r);
      // (cx, cy) is the nearest point of the inner rectangle that holds the corner centres; the
      // edge lies r away from it.
      double cy = std::clamp(y + 0.5, r, height - r);
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - r;
      // Within the inner rectangle that distance is 0 and would give -r everywhere, so the nearest
      // side is measured instead.
      if (cx == x + 0.5 && cy == y + 0.5) d = -std::min({x + 0.5, y + 0.5, width - x - 0.5, height - y - 0.5});
      double cover = Coverage(d);
      if (cover <= 0) continue;
      // The rim is the outer two pixels: -1.5 is rim, -2.5 is fill.
      Rgba c = d > -2.0 ? rim : fill;
      c.a = static_cast<uint8_t>(std::lround(fill.a * cover));
      image.At(x, y) = c;
    }
  }
  return image;
}

SourceImage RingIcon(std::string name, int size, int thickness, Rgba colour) {
  SourceImage image(std::move(name), size, size, Rgba{0, 0, 0, 0});
  const double centre = size / 2.0;
  // The half pixel of inset lets the outer edge fade to nothing exactly at the square's border.
  const double outer = size / 2.0 - 0.5;
  const double inner = std::max(0.0, outer - thickness);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
      // A pixel must lie inside the outer circle and outside the inner one, so the smaller
      // coverage counts. Size 40 with thickness 6 gives radii 19.5 and 13.5.
      double cover = std::min(Coverage(distance - outer), Coverage(inner - distance));
      if (cover <= 0) continue;
      Rgba c = colour;
      c.a = static_cast<uint8_t>(std::lround(colour.a * cover));
      image.At(x, y) = c;
    }
  }
  return image;
}

SourceImage Tinted(const SourceImage& image, Rgba tint) {
  SourceImage tinted = image;
  for (auto& p : tinted.pixels) p = Rgba{Mix(p.r, tint.r, 0.5), Mix(p.g, tint.g, 0.5), Mix(p.b, tint.b, 0.5), p.a};
  return tinted;
}

ImageSet TypicalSkin(size_t bytes, unsigned seed) {
  using pixbase::ImageDataBytes;
  using pixbase::PixelFormat;
  ImageSet skin;
  std::mt19937 random(seed);
  size_t used = 0;
  auto add = [&](SourceImage image, PixelFormat format) {
    // The size is counted before the move hands the image over.
    used += ImageDataBytes(format, image.width, image.height);
    skin.push_back(std::move(image));
  };
  const size_t backgroundShare = bytes / 3 * 2;
  // A backdrop is added only if it still fits, so the backgrounds stay within their share; a small
  // `bytes` gets none.
  for (int i = 0; used + ImageDataBytes(PixelFormat::Rgb565, 800, 480) <= backgroundShare; ++i) {
    Rgba top{Clamp8(20 + 13 * i), 30, Clamp8(60 + 7 * i)};
    Rgba bottom{5, Clamp8(10 + 11 * i), 25};
    add(Backdrop("bg_" + std::to_string(i), 800, 480, top, bottom, static_cast<unsigned>(random())), PixelFormat::Rgb565);
  }
  std::uniform_int_distribution<int> side(40, 220);
  std::uniform_int_distribution<int> shade(40, 220);
  // This loop stops once the total is reached, so the set can exceed `bytes` by part of its last
  // image.
  for (int i = 0; used < bytes; ++i) {
    // Initialisers in braces run left to right, which fixes the order of the three draws.
    Rgba colour{Clamp8(shade(random)), Clamp8(shade(random)), Clamp8(shade(random))};
    if (i % 3 == 2) {
      int size = side(random) / 2 + 24;
      add(RingIcon("icon_" + std::to_string(i), size, size / 6 + 2, colour), PixelFormat::Rgb565A8);
    } else {
      int w = side(random) + 60;
      int h = side(random) / 2 + 30;
      add(RoundedPanel("button_" + std::to_string(i), w, h, h / 4, colour), PixelFormat::Rgb565A8);
    }
  }
  return skin;
}

}  // namespace skin
