/*
 * Turns an image description into a cairo surface owned by a Picture, or only checks that it
 * could. PaintImage and CheckImage both go through Paint, so the same painter and the same fault
 * checks run for either; only the kind of surface differs. Picture keeps cairo's premultiplied
 * pixels as they are and converts them to straight ones when a pixel is read or a PNG is written.
 */
#include "skin/generator/image_painter.h"

#include "skin/generator/image_kinds.h"
#include "skin/generator/image_params.h"
#include "skin/png_images.h"

#include <vector>

namespace skingen {
namespace {

// A premultiplied ARGB pixel of a cairo surface as straight red, green, blue and alpha (an opaque
// RGB24 pixel has no alpha byte: `opaque` takes it as 255). Written out without helpers: it runs
// for every pixel of the skin.
skin::Rgba Straight(uint32_t argb, bool opaque = false) {
  const uint32_t a = opaque ? 255 : argb >> 24;
  // A fully transparent pixel has no colour to recover, and the divisions below need an alpha
  // above zero.
  if (a == 0) return {0, 0, 0, 0};
  // Adding half of the alpha rounds to the nearest value: a channel of 64 at alpha 128 gives
  // (16320 + 64) / 128 = 128.
  return {static_cast<uint8_t>((((argb >> 16) & 0xFF) * 255 + a / 2) / a),
          static_cast<uint8_t>((((argb >> 8) & 0xFF) * 255 + a / 2) / a),
          static_cast<uint8_t>(((argb & 0xFF) * 255 + a / 2) / a), static_cast<uint8_t>(a)};
}

// Runs the kind's painter on a surface made for the image's size; the surface, or null with the
// faults of the description.
cairo_surface_t* Paint(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant,
                       FaultList& faults, bool pixels) {
  ImageParams params(pack.path, image, variant, faults);
  const std::string kindName = params.Kind();
  const Size size = params.ImageSize();
  const ImageKind* kind = FindImageKind(kindName);
  if (kind == nullptr && !kindName.empty()) params.Fault("kind", "kind=" + kindName + " is none of " + ImageKindList());

  cairo_surface_t* surface = nullptr;
  if (pixels) {
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  } else {
    // A recording surface keeps the drawing commands without turning them into pixels.
    cairo_rectangle_t extents{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  }
  cairo_t* cr = cairo_create(surface);
  if (kind != nullptr) kind->paint(cr, size, params);
  // Has to follow the painter, which reads its values from params; before that, keys it had yet to
  // read would look unused.
  params.ReportUnusedKeys();
  // A cairo context keeps its first error and ignores later drawing, so one look at the end covers
  // the whole painter. It must come before the context is destroyed.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    params.Fault("kind", std::string("drawing failed: ") + cairo_status_to_string(status));
  // A drawing error was turned into a fault just above, so it ends here in the same way as a wrong
  // value, and the surface is released.
  if (params.Failed()) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace

// Releases the surface held so far and takes over the other's, leaving null there so that only one
// destructor frees it. The self check keeps a picture from destroying its own surface.
Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = other.surface_;
    other.surface_ = nullptr;
  }
  return *this;
}

Picture::~Picture() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

int Picture::Width() const { return cairo_image_surface_get_width(surface_); }
int Picture::Height() const { return cairo_image_surface_get_height(surface_); }

// The surface must be an image surface, and x and y must lie inside it. Rows are found by the
// stride in bytes, which is why the pointer is cast to pixels only afterwards.
Picture::Pixel Picture::At(int x, int y) const {
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  const skin::Rgba p = Straight(reinterpret_cast<const uint32_t*>(row)[x]);
  return {p.r, p.g, p.b, p.a};
}

bool Picture::WritePng(const std::string& hostPath) const {
  const cairo_format_t format = cairo_image_surface_get_format(surface_);
  // The loops below read 32-bit pixels, so a surface of another format is left to cairo's own
  // writer.
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    return cairo_surface_write_to_png(surface_, hostPath.c_str()) == CAIRO_STATUS_SUCCESS;
  }
  // A picture without transparency becomes a PNG without alpha, as cairo writes it.
  const int width = Width(), height = Height();
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const auto rowAt = [data, stride](int y) {
    return reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  };
  // The search stops at the first pixel that is not opaque. An RGB24 surface skips it, since its
  // top byte carries no alpha.
  bool alpha = false;
  for (int y = 0; format == CAIRO_FORMAT_ARGB32 && !alpha && y < height; ++y) {
    const uint32_t* row = rowAt(y);
    for (int x = 0; x < width && !alpha; ++x) alpha = row[x] >> 24 != 0xFF;
  }
  // The output rows are packed without the stride's padding: 10 by 10 pixels take 300 bytes when
  // opaque and 400 with alpha.
  const int size = alpha ? 4 : 3;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * size);
  uint8_t* out = bytes.data();
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = rowAt(y);
    for (int x = 0; x < width; ++x, out += size) {
      const skin::Rgba p = Straight(row[x], !alpha);
      out[0] = p.r;
      out[1] = p.g;
      out[2] = p.b;
      if (alpha) out[3] = p.a;
    }
  }
  return skin::WritePngBytes(hostPath, width, height, alpha, bytes.data());
}

std::optional<Picture> PaintImage(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant,
                                  FaultList& faults) {
  cairo_surface_t* surface = Paint(pack, image, variant, faults, true);
  if (surface == nullptr) return std::nullopt;
  return Picture(surface);
}

// Destroys the recording surface even on success, as only the outcome and the faults matter here.
bool CheckImage(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant,
                FaultList& faults) {
  cairo_surface_t* surface = Paint(pack, image, variant, faults, false);
  if (surface == nullptr) return false;
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace skingen
