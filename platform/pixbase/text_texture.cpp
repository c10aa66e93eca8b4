/*
 * Holds rendered lines in a table of slots and creates, draws, measures, exports and releases them
 * by number. A texture is completed before it enters its slot and is const from then on. Readers
 * copy the slot's shared pointer under the lock and use the texture after letting the lock go, so
 * a slot can be replaced or released while another thread still draws what it held. The same lock
 * guards the background colour for new textures.
 */
#include "platform/pixbase/text_texture.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/text_blend.h"
#include "platform/pixbase/text_image.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/text_render.h"
#include "platform/pixbase/text_render_cache.h"

namespace pixbase {
namespace {

struct TextTexture {
  // Coverage alone, without colour: the colours are applied when the texture is drawn or exported.
  TextImage image;
  std::uint16_t colour = 0;
  std::uint16_t background = kDefaultTextureBgColor;
};

struct TextureSlots {
  std::mutex lock;
  // A null pointer marks an empty slot.
  std::array<std::shared_ptr<const TextTexture>, kTextureSlots> slots;
  std::uint16_t background = kDefaultTextureBgColor;
};

TextureSlots& Slots() {
  static TextureSlots slots;
  return slots;
}

bool SlotInRange(int slot, const char* call) {
  if (slot >= 0 && slot < kTextureSlots) return true;
  LogLine(std::string(call) + ": slot " + std::to_string(slot) + " is not 0.." + std::to_string(kTextureSlots - 1));
  return false;
}

// The slot must be in range already, as nothing is checked here. The returned pointer keeps the
// texture alive whatever happens to the slot afterwards.
std::shared_ptr<const TextTexture> TextureIn(int slot) {
  TextureSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  return slots.slots[slot];
}

// The text up to its terminator; empty when there is none within the longest text taken.
std::optional<std::u16string_view> BoundedText(const char16_t* text) {
  // The bound is inclusive because a text of exactly kMaxTextUnits units has its terminator at
  // that index. Reading stops at the first zero.
  for (std::size_t n = 0; n <= kMaxTextUnits; ++n) {
    if (text[n] == 0) return std::u16string_view(text, n);
  }
  return std::nullopt;
}

}  // namespace

std::optional<TextureSize> SizeOfTexture(int slot) {
  if (slot < 0 || slot >= kTextureSlots) return std::nullopt;
  const auto texture = TextureIn(slot);
  if (!texture) return std::nullopt;
  return TextureSize{texture->image.width, texture->image.height};
}

std::optional<std::vector<std::uint16_t>> TextureImage565(int slot) {
  if (slot < 0 || slot >= kTextureSlots) return std::nullopt;
  const auto texture = TextureIn(slot);
  if (!texture) return std::nullopt;
  // Coverage holds width times height values row by row, so one index serves both arrays.
  std::vector<std::uint16_t> pixels(texture->image.coverage.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = Blend565(texture->colour, texture->background, Alpha8To32(texture->image.coverage[i]));
  }
  return pixels;
}

}  // namespace pixbase

using namespace pixbase;

int DD_CreateTexture(const char16_t* text, FontHandle font, int fontHeight, std::uint32_t colour, int slot) {
  if (!SlotInRange(slot, "DD_CreateTexture")) return 0;
  if (text == nullptr) {
    LogLine("DD_CreateTexture: no text for slot " + std::to_string(slot));
    return 0;
  }
  const auto bounded = BoundedText(text);
  if (!bounded) {
    LogLine("DD_CreateTexture: text for slot " + std::to_string(slot) + " is longer than " +
                std::to_string(kMaxTextUnits) + " units");
    return 0;
  }
  auto description = FindTextFont(font);
  if (!description) {
    LogLine("DD_CreateTexture: no font " + std::to_string(static_cast<std::uint32_t>(font)) + " for slot " +
                std::to_string(slot));
    return 0;
  }
  // Filled in before the cache is asked: RenderText refuses a height of 0, and the height is part
  // of the cache's key, so different `fontHeight` values get different pictures.
  if (description->height == 0) description->height = fontHeight;
  // The slow work is done before the table's lock is taken, so it does not hold up threads that
  // draw.
  auto image = RenderTextCached(*bounded, *description);
  if (!image) {
    LogLine("DD_CreateTexture: slot " + std::to_string(slot) + " not rendered");
    return 0;
  }
  auto texture = std::make_shared<TextTexture>();
  texture->image = std::move(*image);
  // The colour is not part of the cache's key, so the same line in two colours is rendered once.
  texture->colour = TextColour565(colour);
  TextureSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  // Read under the same lock that DD_SetTextureBgColor takes, and written while this thread alone
  // can reach the texture.
  texture->background = slots.background;
  // The slot lets go of its former texture here; that is freed now or when its last reader
  // finishes.
  slots.slots[slot] = std::move(texture);
  return 1;
}

int DD_DrawTexture(std::uint16_t* buffer, const PixRect& rect, int placement, int slot) {
  if (!SlotInRange(slot, "DD_DrawTexture")) return 0;
  if (buffer == nullptr) {
    LogLine("DD_DrawTexture: no buffer for slot " + std::to_string(slot));
    return 0;
  }
  const auto texture = TextureIn(slot);
  // An empty slot counts as 0 x 0, so the rectangle and placement still go through PlaceTexture
  // and a valid call returns 1 without drawing.
  const int width = texture ? texture->image.width : 0;
  const int height = texture ? texture->image.height : 0;
  const auto position = PlaceTexture(rect, placement, width, height);
  if (!position) {
    LogLine("DD_DrawTexture: placement " + std::to_string(placement) + " in {" + std::to_string(rect.left) + ", " +
                std::to_string(rect.top) + ", " + std::to_string(rect.right) + ", " + std::to_string(rect.bottom) +
                "} is not drawn");
    return 0;
  }
  if (texture) BlendTextImage(buffer, texture->image, position->x, position->y, position->clip, texture->colour);
  return 1;
}

int DD_ReleaseTexture(int slot) {
  if (!SlotInRange(slot, "DD_ReleaseTexture")) return 0;
  TextureSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  // Releasing a slot that is already empty also succeeds.
  slots.slots[slot].reset();
  return 1;
}

void DD_ReleaseAllTexture() {
  TextureSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  // Only the slots are emptied; the background colour set for new textures stays.
  for (auto& texture : slots.slots) texture.reset();
}

void DD_SetTextureBgColor(std::uint16_t colour) {
  TextureSlots& slots = Slots();
  std::lock_guard<std::mutex> guard(slots.lock);
  slots.background = colour;
}
