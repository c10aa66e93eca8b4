#include "skin/generator/image_painter.h"

#include "skin/generator/image_kinds.h"
#include "skin/generator/image_params.h"

namespace skingen {
namespace {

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
  params.ReportUnusedKeys();
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    params.Fault("kind", std::string("drawing failed: ") + cairo_status_to_string(status));
  if (params.Failed()) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

}  // namespace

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

Picture::Pixel Picture::At(int x, int y) const {
  const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  const uint8_t a = argb >> 24;
  auto unpremultiply = [a](uint32_t channel) -> uint8_t {
    return a == 0 ? 0 : static_cast<uint8_t>((channel * 255 + a / 2) / a);
  };
  return {unpremultiply((argb >> 16) & 0xFF), unpremultiply((argb >> 8) & 0xFF), unpremultiply(argb & 0xFF), a};
}

bool Picture::WritePng(const std::string& hostPath) const {
  return cairo_surface_write_to_png(surface_, hostPath.c_str()) == CAIRO_STATUS_SUCCESS;
}

std::optional<Picture> PaintImage(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant,
                                  FaultList& faults) {
  cairo_surface_t* surface = Paint(pack, image, variant, faults, true);
  if (surface == nullptr) return std::nullopt;
  return Picture(surface);
}

bool CheckImage(const PackSource& pack, const ImageDescription& image, const ColourVariant& variant,
                FaultList& faults) {
  cairo_surface_t* surface = Paint(pack, image, variant, faults, false);
  if (surface == nullptr) return false;
  cairo_surface_destroy(surface);
  return true;
}

}  // namespace skingen
