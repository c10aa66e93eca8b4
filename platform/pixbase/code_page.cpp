#include "platform/pixbase/code_page.h"

#include <iconv.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "platform/pixbase/pixbase_log.h"

namespace pixbase {
namespace {

constexpr std::uint32_t kDefaultCodePage = 1252;
constexpr std::uint32_t kUtf8CodePage = 65001;
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::size_t kNoConversion = static_cast<std::size_t>(-1);

std::atomic<std::uint32_t> currentPage{kDefaultCodePage};

bool KnownPage(std::uint32_t page) {
  return page == 936 || page == 950 || (page >= 1250 && page <= 1258) || page == kUtf8CodePage;
}

std::string IconvName(std::uint32_t page) { return page == kUtf8CodePage ? "UTF-8" : "CP" + std::to_string(page); }

// UTF-16 in the byte order of char16_t, so iconv writes and reads the callers' buffers directly.
const char* NativeUtf16() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }

class Converter {
 public:
  Converter(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Converter() {
    if (valid()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

enum class Direction { ToUtf16, FromUtf16 };

// The converter of this thread for a page, kept while the page stays the same; in its initial
// shift state.
Converter* ConverterFor(std::uint32_t page, Direction direction) {
  struct Cached {
    std::uint32_t page = 0;
    std::unique_ptr<Converter> converter;
  };
  thread_local Cached cache[2];
  Cached& cached = cache[direction == Direction::ToUtf16 ? 0 : 1];
  if (cached.page != page || !cached.converter) {
    const std::string narrow = IconvName(page);
    cached.converter = direction == Direction::ToUtf16 ? std::make_unique<Converter>(NativeUtf16(), narrow)
                                                       : std::make_unique<Converter>(narrow, NativeUtf16());
    cached.page = page;
  }
  if (!cached.converter->valid()) {
    LogLine("code page " + std::to_string(page) + " has no converter on this system");
    return nullptr;
  }
  iconv(cached.converter->get(), nullptr, nullptr, nullptr, nullptr);
  return cached.converter.get();
}

bool PutReplacement(char*& out, std::size_t& left) {
  if (left < sizeof(char16_t)) return false;
  std::memcpy(out, &kReplacement, sizeof(char16_t));
  out += sizeof(char16_t);
  left -= sizeof(char16_t);
  return true;
}

bool PutQuestionMark(char*& out, std::size_t& left) {
  if (left == 0) return false;
  *out++ = '?';
  --left;
  return true;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::uint32_t CurrentCodePage() { return currentPage.load(); }

}  // namespace pixbase

using namespace pixbase;

int CodePageSetting(std::uint32_t codePage) {
  if (!KnownPage(codePage)) {
    LogLine("CodePageSetting: code page " + std::to_string(codePage) + " is not known; " +
                std::to_string(currentPage.load()) + " stays");
    return 0;
  }
  currentPage.store(codePage);
  return 1;
}

int MByteToWChar(const char* text, char16_t* out, int count, std::size_t outUnits) {
  if (out == nullptr || outUnits == 0) {
    LogLine("MByteToWChar: no output buffer");
    return 0;
  }
  out[0] = 0;
  if (text == nullptr || count < 0) {
    LogLine(text == nullptr ? "MByteToWChar: no text" : "MByteToWChar: count " + std::to_string(count) + " is negative");
    return 0;
  }
  Converter* converter = ConverterFor(currentPage.load(), Direction::ToUtf16);
  if (converter == nullptr) return 0;
  // Never more text is read than `count` bytes or, for zero-terminated text, than could fill the
  // output (no character of these pages takes more than four bytes per UTF-16 unit).
  const std::size_t limit = count > 0 ? static_cast<std::size_t>(count) : 4 * outUnits;
  const std::size_t length = strnlen(text, limit);
  const bool cutByLimit = length == limit;

  char* in = const_cast<char*>(text);
  std::size_t inLeft = length;
  char* to = reinterpret_cast<char*>(out);
  std::size_t toLeft = (outUnits - 1) * sizeof(char16_t);
  bool full = false;
  while (inLeft > 0) {
    if (iconv(converter->get(), &in, &inLeft, &to, &toLeft) != kNoConversion) break;
    if (errno == EILSEQ) {
      if (!PutReplacement(to, toLeft)) {
        full = true;
        break;
      }
      ++in;
      --inLeft;
    } else if (errno == EINVAL) {
      // An incomplete character at the end: cut off by the limit, or broken before the zero byte.
      if (!cutByLimit) full = !PutReplacement(to, toLeft);
      break;
    } else {
      full = true;
      break;
    }
  }
  // Pages that combine a letter with a following mark hold the letter back until the end.
  if (iconv(converter->get(), nullptr, nullptr, &to, &toLeft) == kNoConversion) full = true;
  const auto units = static_cast<std::size_t>(to - reinterpret_cast<char*>(out)) / sizeof(char16_t);
  out[units] = 0;
  if (full) LogLine("MByteToWChar: text cut at " + std::to_string(units) + " units to fit its buffer");
  return static_cast<int>(units);
}

int WCharToMByte(const char16_t* text, char* out, std::size_t outBytes) {
  if (out == nullptr || outBytes == 0) {
    LogLine("WCharToMByte: no output buffer");
    return 0;
  }
  out[0] = 0;
  if (text == nullptr) {
    LogLine("WCharToMByte: no text");
    return 0;
  }
  Converter* converter = ConverterFor(currentPage.load(), Direction::FromUtf16);
  if (converter == nullptr) return 0;
  // Every character takes at least one byte, so no more than two units per output byte are read.
  const std::size_t limit = 2 * outBytes;
  std::size_t length = 0;
  while (length < limit && text[length] != 0) ++length;
  const bool cutByLimit = length == limit;

  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text));
  std::size_t inLeft = length * sizeof(char16_t);
  char* to = out;
  std::size_t toLeft = outBytes - 1;
  bool full = false;
  while (inLeft > 0) {
    if (iconv(converter->get(), &in, &inLeft, &to, &toLeft) != kNoConversion) break;
    if (errno == EILSEQ) {
      // A character the page lacks, or an unpaired surrogate: one '?' for it.
      if (!PutQuestionMark(to, toLeft)) {
        full = true;
        break;
      }
      char16_t unit = 0;
      std::memcpy(&unit, in, sizeof unit);
      std::size_t skip = sizeof(char16_t);
      if (IsHighSurrogate(unit) && inLeft >= 2 * sizeof(char16_t)) {
        char16_t next = 0;
        std::memcpy(&next, in + sizeof(char16_t), sizeof next);
        if (IsLowSurrogate(next)) skip = 2 * sizeof(char16_t);
      }
      in += skip;
      inLeft -= skip;
    } else if (errno == EINVAL) {
      // A high surrogate at the end: cut off by the limit, or unpaired before the terminator.
      if (!cutByLimit) full = !PutQuestionMark(to, toLeft);
      break;
    } else {
      full = true;
      break;
    }
  }
  if (iconv(converter->get(), nullptr, nullptr, &to, &toLeft) == kNoConversion) full = true;
  *to = 0;
  if (full) LogLine("WCharToMByte: text cut at " + std::to_string(to - out) + " bytes to fit its buffer");
  return static_cast<int>(to - out);
}
