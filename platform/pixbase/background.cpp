/*
 * Keeps an index of background images and paints one of them at a time into the shared background
 * buffer. Loading replaces the index; drawing looks the folded name up in it, reads the image's
 * bytes from the caller's open file and blends them over a cleared buffer. Copying out needs only
 * the buffer, not the index. The index has its own mutex, while the pixels are guarded by
 * BackgroundLock.
 */
#include "platform/pixbase/background.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fs/file_read.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/background_store.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/pak_format.h"

namespace pixbase {
namespace {

struct BackgroundIndex {
  std::mutex lock;
  std::unordered_map<std::string, PakEntry> images;  // by folded name; empty when none is loaded
};

BackgroundIndex& TheIndex() {
  static BackgroundIndex index;
  return index;
}

// Returns a copy of the entry, so the mutex is free again before the slow file read and a reload
// can't pull the entry away.
std::optional<PakEntry> FindBackground(const std::string& folded) {
  std::lock_guard guard(TheIndex().lock);
  auto it = TheIndex().images.find(folded);
  if (it == TheIndex().images.end()) return std::nullopt;
  return it->second;
}

// Reads exactly bytes.size() bytes at `offset` of the file.
bool ReadAt(int fd, uint64_t offset, std::vector<unsigned char>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // pread may return fewer bytes than asked, so each round continues behind those already read;
    // it never moves the file offset.
    ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // 0 means the file ended before the buffer was full, which counts as failure just as a read
    // error does.
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

int Fail(const std::string& why) {
  LogLine(why);
  return 0;
}

}  // namespace

void UnloadBackgroundIndex() {
  std::lock_guard guard(TheIndex().lock);
  TheIndex().images.clear();
}

}  // namespace pixbase

uint32_t Bg_ImageCreateBuffer() { return pixbase::kBackgroundBufferHandle; }

int Bg_ImageResLoad(const char* bgPakPath) {
  using namespace pixbase;
  // Comes before every check, so a failed load leaves no index rather than the previous one.
  UnloadBackgroundIndex();
  if (bgPakPath == nullptr) return 0;
  const std::string path(bgPakPath);
  auto bytes = fs::ReadWholeFile(fs::ToUtf16(path), kPakMaxFileBytes);
  if (!bytes) return Fail("Bg_ImageResLoad " + path + ": background index missing, unreadable or too large");
  std::string fault;
  auto index = DecodePakIndex(*bytes, kMaxBackgroundData, &fault);
  if (!index) return Fail("Bg_ImageResLoad " + path + ": damaged background index: " + fault);
  std::lock_guard guard(TheIndex().lock);
  // emplace keeps the first of two names that fold alike. std::move is only a cast here, so the
  // name is still intact when it is folded.
  for (auto& entry : index->entries) TheIndex().images.emplace(FoldImageName(entry.name), std::move(entry));
  return 1;
}

int Bg_ReleaseObject(uint32_t bgBuffer, const char16_t* recordName, int bgData) {
  using namespace pixbase;
  if (bgBuffer != kBackgroundBufferHandle) return Fail("Bg_ReleaseObject: not the background buffer");
  if (recordName == nullptr) return Fail("Bg_ReleaseObject: no background record");
  const std::string name = fs::ToUtf8(recordName);
  auto entry = FindBackground(FoldImageName(name));
  if (!entry) return Fail("Bg_ReleaseObject: no background named " + name);
  std::vector<unsigned char> data(ImageDataBytes(entry->format, entry->width, entry->height));
  // The whole image is read before the buffer is locked and cleared, so a short file leaves the
  // old picture in place.
  if (bgData < 0 || !ReadAt(bgData, entry->offset, data))
    return Fail("Bg_ReleaseObject: background data too short for " + name);

  ImageView image;
  image.width = entry->width;
  image.height = entry->height;
  image.colour = reinterpret_cast<const uint16_t*>(data.data());
  // The alpha bytes follow the two-byte colours: a 10 x 4 image has its alpha at byte 80.
  image.alpha = entry->format == PixelFormat::Rgb565A8 ? data.data() + size_t(entry->width) * entry->height * 2 : nullptr;
  BackgroundLock lock;
  std::fill_n(BackgroundPixels(), kScreenPixels, uint16_t{0});
  DrawImage(BackgroundPixels(), image, 0, 0, AlphaUse::Blend);
  return 1;
}

int Bg_DrawUiObject(uint16_t* buffer, uint32_t bgBuffer) {
  using namespace pixbase;
  if (buffer == nullptr || bgBuffer != kBackgroundBufferHandle) return 0;
  BackgroundLock lock;
  std::memcpy(buffer, BackgroundPixels(), kScreenBytes);
  return 1;
}
