/*
 * Draws named pictures out of a data file, using an index kept in one process-wide PicturePack.
 * Loading fills the pack's name table and finds the decompression routine; a draw then looks the
 * name up, reads the compressed stream, checks the size it states and decompresses it, either into
 * the caller's buffer or into scratch memory that DrawImage paints from. Load, unload and draw
 * take the pack's mutex before touching it, since they share the table, the library and both
 * buffers.
 */
#include "platform/pixbase/picture_pack.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/fs/file_read.h"
#include "platform/fs/utf.h"
#include "platform/kernel/module.h"
#include "platform/lzip/lzip_format.h"
#include "platform/pixbase/clip.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/picture_pack_format.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {
namespace {

using DeCompressFunction = int (*)(const void*, uint32_t, void*, uint32_t*);

struct PicturePack {
  std::mutex lock;
  std::unordered_map<std::string, PictureEntry> byName;  // by folded name
  kernel::ModuleHandle library = nullptr;
  DeCompressFunction deCompress = nullptr;
  std::unordered_set<std::string> reported;  // names whose fault was logged
  std::vector<unsigned char> stream;         // kept between draws, so a paint allocates nothing
  std::vector<unsigned char> pixels;
};

PicturePack& Pack() {
  static PicturePack pack;
  return pack;
}

// The caller holds the lock. deCompress points into the library, so the two are cleared together;
// clearing reported lets a fault be logged again after a reload. The two buffers keep their
// memory.
void Forget(PicturePack& pack) {
  pack.byName.clear();
  pack.reported.clear();
  if (pack.library) kernel::FreeModule(pack.library);
  pack.library = nullptr;
  pack.deCompress = nullptr;
}

// The fault of a picture, logged the first time for its name.
int Refuse(PicturePack& pack, const std::string& name, const std::string& why) {
  if (pack.reported.insert(name).second) LogLine("Demo_DrawUiObject: " + name + ": " + why);
  return 0;
}

// Reads the picture's stream from the data file after checking that it lies inside the file.
bool ReadStream(PicturePack& pack, const PictureEntry& entry, std::FILE* dataFile, std::string* why) {
  const int fd = ::fileno(dataFile);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    *why = "the data file cannot be read";
    return false;
  }
  // The sum is taken in 64 bits: offset 4294967000 plus length 1000 would wrap to 704 in 32 bits
  // and pass for a place near the start.
  if (uint64_t(entry.offset) + entry.length > uint64_t(info.st_size)) {
    *why = "its stream lies past the end of the data file";
    return false;
  }
  pack.stream.resize(entry.length);
  size_t done = 0;
  while (done < entry.length) {
    // pread leaves the file's own position alone and may return fewer bytes than asked, hence the
    // loop. A result of 0, the end of the file, is refused, or the loop would spin.
    const ssize_t got = ::pread(fd, pack.stream.data() + done, entry.length - done, off_t(entry.offset + done));
    if (got <= 0) {
      *why = "its stream cannot be read";
      return false;
    }
    done += size_t(got);
  }
  return true;
}

// Works on the stream ReadStream left in the pack. A nonzero result is not enough: the byte count
// written must also be the picture's.
bool Decompress(PicturePack& pack, size_t outputBytes, void* destination) {
  uint32_t written = 0;
  return pack.deCompress(pack.stream.data(), static_cast<uint32_t>(pack.stream.size()), destination, &written) != 0 &&
         written == outputBytes;
}

}  // namespace
}  // namespace pixbase

int Demo_ImageResLoad(const char* indexPath) {
  using namespace pixbase;
  PicturePack& pack = Pack();
  std::lock_guard guard(pack.lock);
  // Forgetting first means that a failed load leaves no pictures rather than the old ones.
  Forget(pack);
  const std::string path = indexPath ? indexPath : "";
  auto bytes = fs::ReadWholeFile(fs::ToUtf16(path), kPicturePackMaxBytes);
  if (!bytes) {
    LogLine("Demo_ImageResLoad: no picture index " + path);
    return 0;
  }
  std::string fault;
  auto entries = DecodePictureIndex(*bytes, &fault);
  if (!entries) {
    LogLine("Demo_ImageResLoad: damaged picture index " + path + ": " + fault);
    return 0;
  }
  pack.library = kernel::LoadModule(u"lzip.dll");
  pack.deCompress =
      pack.library ? reinterpret_cast<DeCompressFunction>(kernel::FindSymbol(pack.library, "DeCompress")) : nullptr;
  if (!pack.deCompress) {
    LogLine("Demo_ImageResLoad: the decompression library lzip.dll is missing");
    Forget(pack);
    return 0;
  }
  for (auto& entry : *entries) {
    // The key is folded before the entry is moved from. emplace meets no duplicate, as
    // DecodePictureIndex has refused names that fold alike.
    std::string key = FoldImageName(entry.name);
    pack.byName.emplace(std::move(key), std::move(entry));
  }
  return 1;
}

void Demo_ImageResUnLoad() {
  pixbase::PicturePack& pack = pixbase::Pack();
  std::lock_guard guard(pack.lock);
  pixbase::Forget(pack);
}

int Demo_DrawUiObject(uint16_t* buffer, const char16_t* name, std::FILE* dataFile, int x, int y, uint32_t mode) {
  using namespace pixbase;
  if (buffer == nullptr || name == nullptr || name[0] == 0 || std::u16string_view(name) == u"@") return 0;
  PicturePack& pack = Pack();
  std::lock_guard guard(pack.lock);
  const std::string utf8 = fs::ToUtf8(name);
  const auto found = pack.byName.find(FoldImageName(utf8));
  if (found == pack.byName.end()) return Refuse(pack, utf8, "no picture of that name in the index");
  const PictureEntry& entry = found->second;
  if (!ClipToScreen(x, y, entry.width, entry.height)) return 0;
  if (dataFile == nullptr) return Refuse(pack, utf8, "no data file");
  std::string why;
  if (!ReadStream(pack, entry, dataFile, &why)) return Refuse(pack, utf8, why);
  const size_t outputBytes = ImageDataBytes(entry.format, entry.width, entry.height);
  const auto stated = lzip::StatedOutputLength(pack.stream.data(), pack.stream.size());
  if (!stated) return Refuse(pack, utf8, "its stream has no valid header");
  // For a 100 x 50 Rgb565A8 picture the header must state 15000 bytes: 10000 of colour and 5000 of
  // alpha.
  if (*stated != outputBytes) return Refuse(pack, utf8, "its stream states another size than the picture's");

  // Here the stream's layout is the buffer's own: same row length, same start and no alpha bytes,
  // so the scratch copy can be skipped.
  const bool wholeScreen = entry.format == PixelFormat::Rgb565 && x == 0 && y == 0 && entry.width == kScreenWidth &&
                           entry.height == kScreenHeight;
  if (wholeScreen) {
    if (!Decompress(pack, outputBytes, buffer)) return Refuse(pack, utf8, "its stream does not decompress");
    return 1;
  }
  pack.pixels.resize(outputBytes);
  if (!Decompress(pack, outputBytes, pack.pixels.data())) return Refuse(pack, utf8, "its stream does not decompress");
  const size_t pixelCount = size_t(entry.width) * entry.height;
  // Colour comes first at two bytes a pixel, then alpha: for 10 x 4 pixels the alpha bytes start
  // at byte 80.
  ImageView view{entry.width, entry.height, reinterpret_cast<const uint16_t*>(pack.pixels.data()),
                 entry.format == PixelFormat::Rgb565A8 ? pack.pixels.data() + pixelCount * 2 : nullptr};
  DrawImage(buffer, view, x, y, AlphaUseOf(mode));
  return 1;
}
