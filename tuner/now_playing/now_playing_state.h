#pragma once
// The now-playing screen's state between paints (screen 6): the renderer's slide, seek bar and
// first-paint markers, the texts' record of what they were built from, and the touch state of
// the keys, the seek drag and the swipe. Written by the renderer on the redraw thread and by the
// pen hooks on the window thread, without a lock: every field is one word written whole.
//
// One field, two readings: SlideOffset is the swipe's offset as the touch code moves it (the
// pen's travel while a swipe is tracked, +200 or -200 after a previous or next key), SlideAway the
// swipe's leaving slide; SeekOffset is the knob's place on the bar that the pen sets and the
// renderer previews.

#include <cstddef>
#include <cstdint>

#include "framework/shared_word.h"

namespace tuner {

inline constexpr std::int32_t SEEK_BAR_PIXELS = 453;
inline constexpr std::int32_t SLIDE_IN_FROM = 800;

// The three tags, in the order they are read.
enum TagIndex : std::size_t { TAG_ALBUM = 0, TAG_ARTIST = 1, TAG_TITLE = 2, TAG_COUNT = 3 };

struct NowPlayingTextState {
  SharedWord<std::uint8_t> LastClockHour, LastClockMinute;
  SharedWord<std::uint8_t> LastTimes[4];  // elapsed minute and second, total minute and second
  SharedWord<std::uint32_t> CountSeen, NumberSeen;    // as of the last title or count rebuild
  SharedWord<std::uint32_t> CountShown, NumberShown;  // last rendered into the iPod's count
  SharedWord<std::int32_t> PlayFolder, PlayIndex;     // the playing item, from the library
  SharedWord<std::int32_t> RecordedFolder, RecordedIndex;  // as of the first paint and the last tag read
  SharedWord<std::int32_t> RecordedItem;
  SharedWord<std::uint8_t> ItemDataReady;             // the library once reported the play item's data
  SharedWord<std::uint32_t> ItemChangeTick;           // a music item change was seen; 0 none
  SharedWord<std::uint32_t> TagRecheck;
  SharedWord<std::uint32_t> TwoSecondRead;
  SharedWord<std::uint32_t> TagShown[TAG_COUNT];
  SharedWord<std::uint32_t> PlaceholderShown[TAG_COUNT];
  SharedWord<std::uint32_t> TagTextureValid[TAG_COUNT];
};

struct NowPlayingState {
  NowPlayingTextState Texts;
  // The renderer.
  SharedWord<std::int32_t> SlideOffset;     // pixels the sliding content stands right (+) or left (-)
  SharedWord<std::uint32_t> SlideAway;      // the content leaves and comes back from the other side
  SharedWord<std::int32_t> SeekShownPos;    // the knob's bar position at the last drag preview
  SharedWord<std::int32_t> SeekBarDelta;    // added to the knob: the drag's distance, the sweep's
  SharedWord<std::uint32_t> SeekGrowPending;  // the knob sweeps from the bar's end to its place
  SharedWord<std::uint32_t> TrackEndSeen;
  SharedWord<std::uint32_t> SpinnerFrame;   // 0..15 of popup bit 5's spinner
  // The touch.
  SharedWord<std::uint32_t> SwipeActive;    // a swipe over the track information is tracked
  SharedWord<std::int32_t> SwipeStartX;
  SharedWord<std::int32_t> SeekOffset;      // 0..453, the knob under the pen
  SharedWord<std::uint32_t> SeekSentTick;   // the last seek command; the drag's display ends 2000 ms later
  SharedWord<std::uint32_t> SeekDragActive;
  SharedWord<std::uint32_t> HoldStart, HoldLast;  // a key with a hold action; HoldStart 0 once it fired
  SharedWord<std::int32_t> PlayingItem;
};

NowPlayingState& NowPlaying();

}  // namespace tuner
