#pragma once
// Tuner's service screens painted by the test itself, as the radio fixture paints the radio: the
// frames and the pen messages go to Tuner as on the unit, another program is in front, and each
// paint is one call of the screen's renderer.
#include "tuner/radio_skin.h"
#include "tuner/tests/radio_fixture.h"
#include "tuner/upgrade/upgrade_state.h"

namespace tuner_testing {

// Texts with the width of the font they were made with, by slot.
class FontRecord {
 public:
  static FontRecord& Get() {
    static FontRecord record;
    return record;
  }
  void Note(int slot, int width) {
    std::lock_guard<std::mutex> guard(lock_);
    widths_[slot] = width;
  }
  int WidthOf(int slot) {
    std::lock_guard<std::mutex> guard(lock_);
    return widths_[slot];
  }

 private:
  std::mutex lock_;
  std::map<int, int> widths_;
};

inline int RecordTextAndFont(const char16_t* text, const pixbase::FontDescription& font, int height,
                             std::uint32_t colour, int slot) {
  FontRecord::Get().Note(slot, font.width);
  PaintRecord::Get().Colour(slot, colour);
  return RecordText(text, font, height, colour, slot);
}

class ServiceScreenTest : public RadioScreenTest {
 public:
  void SetUp() override {
    RadioScreenTest::SetUp();
    SetTextTextureMaker(RecordTextAndFont);
  }

  // The rectangle of a button of a section, and its middle.
  static tuner::ButtonRect RectOf(int section, std::size_t index) { return tuner::ButtonRectsOf(section)[index]; }
  void TapMiddle(const tuner::ButtonRect& rect) { Tap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2); }
};

}  // namespace tuner_testing
