/*
 * Moves images between PNG files and RGBA pixels in memory through libpng's simplified API.
 * Reading takes two steps, the header and then the pixels, so that the size can be checked before
 * memory is taken for it. Reading a folder lists and sorts its files first, then decodes them in
 * that order and stops at the first failure. Both ways of writing end in the one function that
 * takes raw pixels.
 */
#include "skin/png_images.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace skin {
namespace {

// The largest side a pack holds; checked before the pixels are allocated.
constexpr png_uint_32 kMaxSide = 65535;

// The cast to unsigned char matters: std::tolower is undefined for the negative values that a
// signed char can hold. The extension includes its dot, so "a.PNG" compares as ".png".
bool IsPngName(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png";
}

}  // namespace

std::optional<SourceImage> ReadPng(const std::string& hostPath, std::string* fault) {
  png_image png{};
  // libpng refuses a png_image whose version is not set, and expects the other fields to start at
  // zero.
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, hostPath.c_str()) == 0) {
    if (fault != nullptr) *fault = hostPath + ": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide) {
    if (fault != nullptr) *fault = hostPath + ": image larger than 65535 pixels a side";
    png_image_free(&png);
    return std::nullopt;
  }
  // Set between the two steps, because the first one fills in the file's own format. libpng then
  // converts to RGBA, giving pixels of a file without alpha the value 255.
  png.format = PNG_FORMAT_RGBA;
  SourceImage image(std::filesystem::path(hostPath).stem().string(), static_cast<int>(png.width),
                    static_cast<int>(png.height));
  // libpng writes straight into the vector as r, g, b, a bytes, so Rgba must have no padding. The
  // row stride of 0 below means rows packed without gaps.
  static_assert(sizeof(Rgba) == 4);
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    if (fault != nullptr) *fault = hostPath + ": " + png.message;
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

std::optional<std::vector<std::string>> PngFilesOf(const std::string& hostFolder, std::string* fault) {
  std::error_code error;
  std::vector<std::string> files;
  // A folder that cannot be opened gives an end iterator: the loop does not run and the error is
  // reported below.
  for (const auto& entry : std::filesystem::directory_iterator(hostFolder, error))
    if (entry.is_regular_file(error) && IsPngName(entry.path())) files.push_back(entry.path().string());
  if (error) {
    if (fault != nullptr) *fault = hostFolder + ": " + error.message();
    return std::nullopt;
  }
  if (files.empty()) {
    if (fault != nullptr) *fault = hostFolder + ": no PNG images";
    return std::nullopt;
  }
  // Directory order is unspecified, so sorting is what makes the image order repeatable. It
  // compares character codes: "B.png" comes before "a.png".
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<ImageSet> ReadPngFolder(const std::string& hostFolder, std::string* fault) {
  auto files = PngFilesOf(hostFolder, fault);
  if (!files) return std::nullopt;
  ImageSet images;
  for (const auto& file : *files) {
    auto image = ReadPng(file, fault);
    if (!image) return std::nullopt;
    images.push_back(std::move(*image));
  }
  return images;
}

// The size of the buffer is not checked here. The caller must supply width * height * 4 bytes with
// alpha or * 3 without: a 10 by 2 image needs 80 or 60.
bool WritePngBytes(const std::string& hostPath, int width, int height, bool alpha, const void* pixels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The packs keep the pixels, not these files: the fast compression halves the generator's time.
  png.flags = PNG_IMAGE_FLAG_FAST;
  bool written = png_image_write_to_file(&png, hostPath.c_str(), 0, pixels, 0, nullptr) != 0;
  png_image_free(&png);
  return written;
}

bool WritePng(const std::string& hostPath, const SourceImage& image) {
  // The pixel count must match the sides, or libpng would read past the end of the vector.
  // Widening to size_t first keeps the product from overflowing int.
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size_t(image.width) * image.height) return false;
  return WritePngBytes(hostPath, image.width, image.height, true, image.pixels.data());
}

}  // namespace skin
