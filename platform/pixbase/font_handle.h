#pragma once
#include <cstdint>
#include <optional>

#include "platform/pixbase/font_description.h"

namespace pixbase {

// A font made from a description, valid in this process until it is deleted. The programs create one
// per texture and delete it once the texture is made.
enum class FontHandle : std::uint32_t { None = 0 };

FontHandle CreateTextFont(const FontDescription& description);
// False (with a debug line) for a handle that is not a live font.
bool DeleteTextFont(FontHandle font);
// The description behind a live font; empty for None or a deleted font.
std::optional<FontDescription> FindTextFont(FontHandle font);

// Owns one font for a scope.
class ScopedTextFont {
 public:
  explicit ScopedTextFont(const FontDescription& description) : handle_(CreateTextFont(description)) {}
  ~ScopedTextFont() {
    if (handle_ != FontHandle::None) DeleteTextFont(handle_);
  }
  ScopedTextFont(ScopedTextFont&& other) noexcept : handle_(other.handle_) { other.handle_ = FontHandle::None; }
  ScopedTextFont& operator=(ScopedTextFont&& other) noexcept {
    if (this != &other) {
      if (handle_ != FontHandle::None) DeleteTextFont(handle_);
      handle_ = other.handle_;
      other.handle_ = FontHandle::None;
    }
    return *this;
  }
  ScopedTextFont(const ScopedTextFont&) = delete;
  ScopedTextFont& operator=(const ScopedTextFont&) = delete;

  FontHandle get() const { return handle_; }

 private:
  FontHandle handle_;
};

}  // namespace pixbase
