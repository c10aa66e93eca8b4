/*
 * Keeps the process's bitmaps in two maps under one mutex: resources registered by id, and images
 * known by handle. LoadBitmapResource copies a resource into a new image, so drawing on the image
 * leaves the resource as it was. LockBitmap gives out a bare pointer to an image's pixels, which
 * DeleteBitmap ends.
 */
#include "platform/win/bitmaps.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/win_log.h"

namespace win {
namespace {

struct Resource {
  int width = 0;
  int height = 0;
  // Only a view: the registered pixels must stay valid as long as the id can be loaded.
  std::span<const std::uint16_t> pixels;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;
};

struct Bitmaps {
  std::mutex lock;
  std::map<std::uint32_t, Resource> resources;
  std::map<Bitmap, Image> images;
  Bitmap next = 0x1B000001;
};

Bitmaps& Own() {
  static Bitmaps* bitmaps = new Bitmaps;  // never destroyed: used while the process ends
  return *bitmaps;
}

// Keeps the products of the sides small: at most 4096 x 4096 = 16777216 pixels.
constexpr int kLargestSide = 4096;

// The caller must hold the lock. Handles count upwards, so deleting an image does not free its
// number for the next one.
Bitmap Add(Image image) {
  Bitmaps& own = Own();
  const Bitmap handle = own.next++;
  own.images.emplace(handle, std::move(image));
  return handle;
}

}  // namespace

bool SetBitmapResource(std::uint32_t id, int width, int height, std::span<const std::uint16_t> pixels) {
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    detail::DebugLine("bitmap resource " + std::to_string(id) + ": the pixels do not fill " + std::to_string(width) +
                      " x " + std::to_string(height));
    return false;
  }
  std::lock_guard guard(Own().lock);
  // Registering an id again replaces its entry; images loaded from it before keep their own
  // pixels.
  Own().resources[id] = Resource{width, height, pixels};
  return true;
}

Bitmap LoadBitmapResource(Instance, std::uint32_t id) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().resources.find(id);
  if (found == Own().resources.end()) {
    detail::DebugLine("LoadBitmap " + std::to_string(id) + ": the program has no such bitmap");
    return 0;
  }
  const Resource& resource = found->second;
  return Add(Image{resource.width, resource.height, {resource.pixels.begin(), resource.pixels.end()}});
}

Bitmap CreateBitmapOfSize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return 0;
  std::lock_guard guard(Own().lock);
  // The vector starts with every pixel 0.
  return Add(Image{width, height, std::vector<std::uint16_t>(static_cast<std::size_t>(width) * height)});
}

bool DeleteBitmap(Bitmap bitmap) {
  std::lock_guard guard(Own().lock);
  // False for an unknown handle or one deleted before.
  return Own().images.erase(bitmap) == 1;
}

bool LockBitmap(Bitmap bitmap, BitmapPixels* out) {
  // The lock covers the lookup only, so the caller must keep the bitmap from being deleted while
  // it uses the pixels.
  std::lock_guard guard(Own().lock);
  const auto found = Own().images.find(bitmap);
  if (found == Own().images.end()) return false;
  // The vector's storage stays where it is while the bitmap lives (std::map nodes do not move).
  *out = BitmapPixels{found->second.width, found->second.height, found->second.pixels.data()};
  return true;
}

}  // namespace win
