/*
 * Draws the update copier's background and spinner frames with Cairo and writes them out as C++
 * arrays of RGB565 pixels. Each image goes through Draw, which fills a ground colour, lets a
 * callback paint over it and converts the result. The frames have no transparency: their ground is
 * the same colour as the panel painted into the background, so the two must change together.
 */
#include "skin/generator/refitter_images.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/fs/atomic_file.h"
#include "platform/pixbase/rgb565.h"
#include "skin/generator/cairo_shapes.h"

namespace skingen {
namespace {

// The copier's end texts are written on fills of this colour: the background is made of it.
constexpr Colour kBase{42 / 255.0, 53 / 255.0, 61 / 255.0, 1};
constexpr Colour kAccent{0.35, 0.62, 0.85, 1};

std::vector<std::uint16_t> ToRgb565(cairo_surface_t* surface) {
  // Cairo may still hold drawing back; the flush brings the pixel memory up to date before it is
  // read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint16_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Rows lie stride bytes apart, which may be more than width * 4, so a row is found by the
    // stride.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      // An RGB24 pixel is a native-endian 32-bit word with red in bits 16-23, green in 8-15 and
      // blue in 0-7; the top byte is unused.
      pixels.push_back(pixbase::Rgb565(row[x] >> 16 & 0xFF, row[x] >> 8 & 0xFF, row[x] & 0xFF));
    }
  }
  return pixels;
}

// The panel behind the spinner, which its frames are drawn on.
const Colour kPanel = kBase.Lightened(0.06);

template <typename Paint>
std::vector<std::uint16_t> Draw(int width, int height, Colour ground, Paint paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(surface);
  SetColour(cr, ground);
  cairo_paint(cr);
  paint(cr);
  cairo_destroy(cr);
  // The pixels are copied out while the surface still owns its memory, so this must come before
  // the destroy.
  std::vector<std::uint16_t> pixels = ToRgb565(surface);
  cairo_surface_destroy(surface);
  return pixels;
}

void AppendArray(std::string& out, const char* name, const std::vector<std::uint16_t>& pixels) {
  // A const array at namespace scope has internal linkage by default; extern makes it visible to
  // other sources.
  out += "extern const std::uint16_t ";
  out += name;
  out += "[] = {\n";
  char value[16];
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    std::snprintf(value, sizeof value, "0x%04X,", pixels[i]);
    out += value;
    if (i % 16 == 15) out += '\n';
  }
  out += "};\n";
}

}  // namespace

std::vector<std::uint16_t> UpdaterBackground() {
  return Draw(kUpdaterScreenWidth, kUpdaterScreenHeight, kBase, [](cairo_t* cr) {
    // A lighter band at the top and bottom, a thin accent line under the top band.
    SetVerticalGradient(cr, 0, 70, kBase.Lightened(0.12), kBase);
    cairo_rectangle(cr, 0, 0, kUpdaterScreenWidth, 70);
    cairo_fill(cr);
    SetColour(cr, kAccent);
    cairo_rectangle(cr, 0, 70, kUpdaterScreenWidth, 2);
    cairo_fill(cr);
    // The gradient starts from the ground colour, so no edge shows at y = 430, and 430 + 50 ends
    // at the screen height of 480.
    SetVerticalGradient(cr, 430, 480, kBase, kBase.Lightened(-0.35));
    cairo_rectangle(cr, 0, 430, kUpdaterScreenWidth, 50);
    cairo_fill(cr);
    // A soft panel behind the spinner.
    SetColour(cr, kPanel);
    RoundedRectanglePath(cr, 310, 170, 176, 176, 24);
    cairo_fill(cr);
  });
}

std::vector<std::uint16_t> SpinnerFrame(int k) {
  return Draw(kSpinnerWidth, kSpinnerHeight, kPanel, [k](cairo_t* cr) {
    const double cx = kSpinnerWidth / 2.0, cy = kSpinnerHeight / 2.0;
    // For k = 2, dot 1 is 1 behind and dot 3 is (2 - 3 + 8) % 8 = 7 behind. Adding the frame count
    // keeps the remainder from being negative.
    for (int dot = 0; dot < kSpinnerFrames; ++dot) {
      // How far behind the bright dot this one is: 0 bright, 7 faintest.
      const int behind = (k - dot + kSpinnerFrames) % kSpinnerFrames;
      // Dot 0 stands at the top; y grows downwards, so the dots run clockwise in steps of 45
      // degrees.
      const double angle = -std::numbers::pi / 2 + dot * 2 * std::numbers::pi / kSpinnerFrames;
      // One behind gives 0.68 and five behind 0.2; six would give 0.08 and is raised to 0.15, so
      // the last dots stay visible.
      const double brightness = behind == 0 ? 1.0 : std::max(0.15, 0.8 - 0.12 * behind);
      SetColour(cr, Colour{1, 1, 1, 1}.Faded(brightness));
      // The bright dot reaches 48 + 12 = 60 pixels from the centre, within the half width of 68,
      // so it is not cut off.
      cairo_arc(cr, cx + 48 * std::cos(angle), cy + 48 * std::sin(angle), behind == 0 ? 12 : 9, 0, 2 * std::numbers::pi);
      cairo_fill(cr);
    }
  });
}

bool WriteUpdaterImagesSource(const std::string& path, std::string* error) {
  std::string out = "// Made by skin-gen --updater-images: the update copier's background and spinner frames.\n"
                    "#include \"refitter/refitter_images.h\"\n\nnamespace refitter {\n\n";
  AppendArray(out, "kBackgroundPixels", UpdaterBackground());
  std::vector<std::uint16_t> frames;
  for (int k = 0; k < kSpinnerFrames; ++k) {
    // The frames follow each other without a gap: frame k starts at element k * 136 * 142, so
    // frame 1 starts at 19312.
    const auto frame = SpinnerFrame(k);
    frames.insert(frames.end(), frame.begin(), frame.end());
  }
  AppendArray(out, "kSpinnerPixels", frames);
  out += "\n}  // namespace refitter\n";
  if (!fs::ReplaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(out.data()), out.size()))) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace skingen
