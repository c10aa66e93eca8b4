#pragma once
// A media screen of Tuner painted by the test itself, as radio_fixture.h paints the radio: Tuner
// runs with its shell, frames, pen messages and the microcontroller simulator on "IRC1:"; its
// redraw thread is paused once the screen was shown. The media board is the test: it writes its
// state into the unit's media-board receive area, which the media-board library reads.
#include "platform/devices/media_area.h"
#include "platform/devices/media_state.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/screen.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/radio_texts.h"
#include "tuner/tests/radio_fixture.h"
#include "tuner/tuner_start.h"

namespace tuner_testing {

using devices::media::MakeName;

// The media fields of a 0x30 frame (MediaState [0..15] from frame bytes 64..77, 80, 81).
struct Playing {
  std::uint8_t device = 2, kind = 4;
  std::uint8_t total[3] = {0, 3, 0};
  std::uint8_t elapsed[3] = {0, 0, 5};
  std::uint8_t flags = 0;
  std::uint16_t count = 3, number = 1;
  std::uint8_t playState = 1, cycle = 0;
  std::uint8_t clockHour = 0x4C, clockMinute = 0;

  Playing& At(std::uint8_t h, std::uint8_t m, std::uint8_t s) { elapsed[0] = h; elapsed[1] = m; elapsed[2] = s; return *this; }
  Playing& Of(std::uint8_t h, std::uint8_t m, std::uint8_t s) { total[0] = h; total[1] = m; total[2] = s; return *this; }
};
inline FrameBytes PlayingBytes(const Playing& p) {
  return {{9, 0x10},          {64, p.device},     {65, p.kind},       {66, p.total[0]},
          {67, p.total[1]},   {68, p.total[2]},   {69, p.elapsed[0]}, {70, p.elapsed[1]},
          {71, p.elapsed[2]}, {72, p.flags},      {74, std::uint8_t(p.count >> 8)},
          {75, std::uint8_t(p.count & 0xFF)},     {76, std::uint8_t(p.number >> 8)},
          {77, std::uint8_t(p.number & 0xFF)},    {80, p.playState},  {81, p.cycle},
          {35, 0x01},         {7, p.clockHour},   {8, p.clockMinute}};
}

class MediaBoardTest : public PausedScreenTest {
 public:
  void SetUp() override {
    PausedScreenTest::SetUp();
    sorbel::Reset();
    area_ = kernel::CreateSection(devices::kMediaAreaName, devices::kMediaAreaBytes);
    ASSERT_NE(area_, kernel::kNoHandle);
    view_ = kernel::MapSection(area_);
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    PausedScreenTest::TearDown();
    if (view_) kernel::UnmapSection(view_);
    if (area_ != kernel::kNoHandle) kernel::CloseHandle(area_);
    sorbel::Reset();
  }

  // The board publishes `state`, then Tuner starts and shows the screen of `code` until paused.
  void StartWithBoard(const devices::media::State& state, ModeCode code, std::uint32_t screen) {
    Board(state);
    ASSERT_NO_FATAL_FAILURE(StartMicrocontroller());
    ASSERT_NO_FATAL_FAILURE(StartShell());
    ASSERT_NO_FATAL_FAILURE(ShowThenPause(code, screen));
  }

  void Board(const devices::media::State& state) {
    ASSERT_TRUE(devices::PublishMediaArea(view_, devices::media::EncodeState(state)));
  }
  static std::u16string Entry(std::size_t i) { return TextToDraw(tuner::TextTable()[i], nullptr); }
  // Where an image was drawn last; none is {-1, -1}.
  static std::pair<int, int> LastDrawn(std::u16string_view name) {
    std::pair<int, int> at{-1, -1};
    for (const DrawnImage& image : Record().Images()) {
      if (image.name == name) at = {image.x, image.y};
    }
    return at;
  }

 private:
  kernel::Handle area_ = kernel::kNoHandle;
  void* view_ = nullptr;
};

}  // namespace tuner_testing
