/*
 * Converts text between UTF-16 and UTF-8 one code point at a time, putting U+FFFD in place of what
 * cannot be decoded. ToUtf16 and IsValidUtf8 share one decoder, so they agree on which bytes are
 * well formed.
 */
#include "platform/fs/utf.h"

#include <optional>

namespace fs {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one to four bytes by the size of the code point, six bits to each trailing byte: U+20AC
// gives E2 82 AC. Callers pass no surrogates, which would be encoded here unchecked.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // The subtraction leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, then D83D
    // DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

struct Decoded {
  char32_t character;
  size_t length;
};

// The well-formed UTF-8 character at text[i], or nothing when the bytes there do not form one.
std::optional<Decoded> DecodeUtf8At(std::string_view text, size_t i) {
  const unsigned char b = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length. A stray trailing byte (80 to BF) or a byte from F8
  // up gives 0.
  const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > text.size()) return std::nullopt;
  char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < len; ++k) {
    const unsigned char t = static_cast<unsigned char>(text[i + k]);
    if ((t & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (t & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  // The minimum is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach, and is refused.
  if (c < kMinimum[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return Decoded{c, len};
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        // The low surrogate is used up here; without this step the loop would meet it again as an
        // unpaired one.
        ++i;
      } else {
        c = kReplacement;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const std::optional<Decoded> d = DecodeUtf8At(text, i);
    AppendUtf16(out, d ? d->character : kReplacement);
    // A bad sequence costs one byte only, so a good character right behind it survives: E2 41
    // gives U+FFFD and then "A".
    i += d ? d->length : 1;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const std::optional<Decoded> d = DecodeUtf8At(text, i);
    if (!d) return false;
    i += d->length;
  }
  return true;
}

}  // namespace fs
