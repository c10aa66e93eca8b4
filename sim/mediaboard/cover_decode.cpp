/*
 * Decodes a PNG or JPEG cover held in memory into 16-bit pixels, row by row from the top left.
 * DecodeCover picks the decoder by the leading bytes, so a wrong file name or declared type does
 * not matter. Both decoders produce 8-bit RGB first and pack it with Rgb565. Each failure returns
 * an empty optional with the reason in problem, which must not be null.
 */
#include "sim/mediaboard/cover_decode.h"

#include <png.h>
#include <setjmp.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace sim::mediaboard {
namespace {

// Covers larger than this are refused rather than decoded (the receive area holds one).
constexpr std::uint32_t kMaxCoverSide = 1024;

std::optional<devices::media::Cover> DecodePng(std::span<const std::uint8_t> bytes, std::string* problem) {
  png_image image;
  // libpng's simplified API needs the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    *problem = std::string("PNG: ") + image.message;
    return std::nullopt;
  }
  // The header has been read but no pixels, so the limit holds before memory is taken: at most
  // 1024 x 1024 x 3 = 3145728 bytes. Leaving here needs png_image_free, since finish_read, which
  // would release the reader, is not reached.
  if (image.width == 0 || image.height == 0 || image.width > kMaxCoverSide || image.height > kMaxCoverSide) {
    png_image_free(&image);
    *problem = "PNG: a size of " + std::to_string(image.width) + " x " + std::to_string(image.height);
    return std::nullopt;
  }
  // Asking for RGB makes libpng convert grey and palette images too, so there are three bytes a
  // pixel whatever the file holds.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // A stride of 0 means rows without padding, which the flat index below relies on: pixel 5 is
  // bytes 15 to 17.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    *problem = std::string("PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  devices::media::Cover cover{image.width, image.height, {}};
  cover.pixels.resize(std::size_t{image.width} * image.height);
  for (std::size_t i = 0; i < cover.pixels.size(); ++i) cover.pixels[i] = Rgb565(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return cover;
}

// manager must stay the first member: libjpeg hands back only a pointer to it, and JpegFail casts
// that to the whole structure.
struct JpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return, and its default ends the process. The text is
// saved first, then the jump goes back to DecodeJpeg.
void JpegFail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  longjmp(error->jump, 1);
}

std::optional<devices::media::Cover> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* problem) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JpegFail;
  error.message[0] = 0;
  // Everything the jump may cross is made before the setjmp.
  devices::media::Cover cover;
  std::vector<std::uint8_t> row;
  // Gives 0 when first passed and 1 after a jump from JpegFail, so this block is the common exit
  // for libjpeg's fatal errors.
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    *problem = std::string("JPEG: ") + error.message;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Must follow jpeg_read_header, which sets the default colour space, and precede
  // jpeg_start_decompress, which applies it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  // The output sizes are final only after the start call. Three components are required because
  // row holds exactly three bytes a pixel.
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > kMaxCoverSide ||
      info.output_height > kMaxCoverSide || info.output_components != 3) {
    *problem = "JPEG: a size of " + std::to_string(info.output_width) + " x " + std::to_string(info.output_height);
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  cover.width = info.output_width;
  cover.height = info.output_height;
  cover.pixels.resize(std::size_t{cover.width} * cover.height);
  row.resize(std::size_t{cover.width} * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    const std::size_t y = info.output_scanline;
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t x = 0; x < cover.width; ++x) {
      cover.pixels[y * cover.width + x] = Rgb565(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return cover;
}

}  // namespace

std::optional<devices::media::Cover> DecodeCover(std::span<const std::uint8_t> bytes, std::string* problem) {
  static const std::uint8_t kPng[] = {0x89, 'P', 'N', 'G'};
  // The size tests keep the comparisons within short or empty input, which ends as neither format.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), kPng, 4) == 0) return DecodePng(bytes, problem);
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return DecodeJpeg(bytes, problem);
  *problem = "neither PNG nor JPEG";
  return std::nullopt;
}

}  // namespace sim::mediaboard
