#pragma once
// The radio screen painted by the test itself: Tuner runs as the unit runs it (its shell, frames,
// pen messages and the microcontroller simulator on "IRC1:"), but once its radio screen was shown
// the launcher registers another program in front and Tuner's redraw thread is paused, so each paint
// of the test is one call of the renderer and no pass of the thread takes the redraw request that
// the test looks at. The texts rendered and the images drawn are recorded.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "framework/redraw_thread_slot.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "tuner/pen_state.h"
#include "tuner/radio/radio_screen.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/skin_draw.h"
#include "tuner/status_block.h"
#include "tuner/tests/tuner_fixture.h"
#include "tuner/tuner_screens.h"

namespace tuner_testing {

struct DrawnImage {
  std::u16string name;
  int x = 0, y = 0;
  std::uint32_t flags = 0;
};

// What the renderers made: every text rendered into a slot, and every image drawn.
class PaintRecord {
 public:
  static PaintRecord& Get() {
    static PaintRecord record;
    return record;
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    texts_.clear();
    renders_.clear();
    colours_.clear();
    widths_.clear();
    images_.clear();
  }
  void Text(int slot, std::u16string text) {
    std::lock_guard<std::mutex> guard(lock_);
    texts_[slot] = std::move(text);
    ++renders_[slot];
  }
  void FontWidth(int slot, std::int32_t width) {
    std::lock_guard<std::mutex> guard(lock_);
    widths_[slot] = width;
  }
  std::int32_t FontWidthOf(int slot) {
    std::lock_guard<std::mutex> guard(lock_);
    return widths_[slot];
  }
  void Colour(int slot, std::uint32_t colour) {
    std::lock_guard<std::mutex> guard(lock_);
    colours_[slot] = colour;
  }
  std::uint32_t ColourOf(int slot) {
    std::lock_guard<std::mutex> guard(lock_);
    return colours_[slot];
  }
  void Image(DrawnImage image) {
    std::lock_guard<std::mutex> guard(lock_);
    images_.push_back(std::move(image));
  }
  std::u16string TextOf(int slot) {
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = texts_.find(slot);
    return found == texts_.end() ? u"<none>" : found->second;
  }
  int RendersOf(int slot) {
    std::lock_guard<std::mutex> guard(lock_);
    return renders_[slot];
  }
  std::vector<DrawnImage> Images() {
    std::lock_guard<std::mutex> guard(lock_);
    return images_;
  }
  std::vector<DrawnImage> ImagesNamed(std::u16string_view name, std::uint32_t flags) {
    std::vector<DrawnImage> named;
    for (const DrawnImage& image : Images()) {
      if (image.name == name && image.flags == flags) named.push_back(image);
    }
    return named;
  }

 private:
  std::mutex lock_;
  std::map<int, std::u16string> texts_;
  std::map<int, int> renders_;
  std::map<int, std::uint32_t> colours_;
  std::map<int, std::int32_t> widths_;
  std::vector<DrawnImage> images_;
};

inline int RecordText(const char16_t* text, const pixbase::FontDescription& font, int, std::uint32_t, int slot) {
  PaintRecord::Get().Text(slot, text);
  PaintRecord::Get().FontWidth(slot, font.width);
  return 1;
}
inline void RecordImage(std::u16string_view name, int x, int y, std::uint32_t flags) {
  PaintRecord::Get().Image({std::u16string(name), x, y, flags});
}

// The radio fields of a 0x20 frame.
struct RadioTune {
  std::uint8_t band = 1;
  std::uint16_t frequency = 9810;
  std::uint8_t region = 3;
  std::uint8_t mode = 0;
  std::uint8_t ptyCode = 0;
  std::string psName;
  std::uint8_t preset = 0;
  std::uint8_t volume = 0x10;
  std::uint8_t banner = 0xFF;

  RadioTune& Mode(std::uint8_t value) { mode = value; return *this; }
  RadioTune& Pty(std::uint8_t value) { ptyCode = value; return *this; }
  RadioTune& Ps(std::string value) { psName = std::move(value); return *this; }
};
inline RadioTune Station(std::uint8_t band, std::uint16_t frequency, std::uint8_t region) {
  RadioTune tune;
  tune.band = band;
  tune.frequency = frequency;
  tune.region = region;
  return tune;
}
inline FrameBytes RadioBytes(const RadioTune& tune) {
  FrameBytes bytes = {{9, tune.volume},  {21, tune.region},         {22, tune.banner},
                      {64, tune.mode},   {66, tune.band},           {67, std::uint8_t(tune.frequency >> 8)},
                      {68, std::uint8_t(tune.frequency & 0xFF)},    {69, tune.preset},
                      {71, tune.ptyCode}};
  for (std::size_t i = 0; i < tune.psName.size() && i < 8; ++i) bytes.push_back({72 + i, std::uint8_t(tune.psName[i])});
  return bytes;
}

// A screen of Tuner painted by the test: shown by the launcher with the frame of `code` until its
// first paint of `screen` is done, then the launcher registers Setting in front and the redraw
// thread is paused; the records of the texts and images start empty.
class PausedScreenTest : public TunerTest {
 public:
  void ShowThenPause(ModeCode code, std::uint32_t screen) {
    Show(code);
    ASSERT_TRUE(PollUntil([screen] {
      return tuner::Screens().PaintedScreen == screen && tuner::Screens().FirstPaintDone == 1;
    }));
    // Setting in front: the redraw thread's passes paint nothing from here on. They would still take
    // the redraw request, which the test reads after its own paints, so the thread is paused too.
    PostModeNotice(PROGRAM_SETTING, 0x10, code);
    WaitForPaints(Saw().Copy().paints + 2);
    ASSERT_EQ(SuspendRedrawThread(), 1);
    PaintRecord::Get().Clear();
    SetTextTextureMaker(RecordText);
    tuner::SetDrawObserver(RecordImage);
  }
  void TearDown() override {
    ResumeRedrawThread();
    tuner::SetDrawObserver(nullptr);
    SetTextTextureMaker(nullptr);
    kernel::ReleaseClock();
    TunerTest::TearDown();
  }
  static PaintRecord& Record() { return PaintRecord::Get(); }
};

class RadioScreenTest : public PausedScreenTest {
 public:
  void SetUp() override {
    PausedScreenTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartMicrocontroller());
    ASSERT_NO_FATAL_FAILURE(StartShell());
    ASSERT_NO_FATAL_FAILURE(ShowThenPause(0x20, tuner::SCREEN_RADIO));
  }

  void Tune(const RadioTune& tune) { SendTunerFrame(0x20, RadioBytes(tune)); }
  // The radio screen entered afresh: its first paint.
  void Enter(const RadioTune& tune) {
    Tune(tune);
    tuner::Screens().PaintedScreen = 0;
    Paint();
  }
  static void Paint() { tuner::DrawRadioScreen(); }
  static void PaintUntilTheSweepEnds() {
    for (int i = 0; i < 40 && !tuner::Radio().Dial.SweepDone; ++i) Paint();
  }
  static std::int32_t Dial() { return tuner::Radio().Dial.DialValue; }
};

}  // namespace tuner_testing
