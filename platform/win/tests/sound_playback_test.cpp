// A program's sound requests are kept in order, a stop being a request without a file.
#include "platform/win/sound_playback.h"

#include <gtest/gtest.h>

namespace {

TEST(SoundPlayback, RequestsAreKeptInOrderAndTheOldestLeaveFirst) {
  // Requests of tests that ran earlier in this process would shift the exact lists compared below,
  // so the record is emptied first.
  win::ForgetSoundRequests();
  EXPECT_EQ(win::PlaySoundFile(u"\\NandStore\\VRN\\Test.wav", win::kSoundAsync), 1);
  EXPECT_EQ(win::PlaySoundFile(nullptr, win::kSoundAsync), 1);
  EXPECT_EQ(win::RecordedSoundRequests(), (std::vector<win::SoundRequest>{{u"\\NandStore\\VRN\\Test.wav", win::kSoundAsync},
                                                                          {u"", win::kSoundAsync}}));
  // The flags serve as serial numbers. With the two requests above, 72 have been made and 64 are
  // kept: the eight that leave are those two and flags 0 to 5, so 6 is the oldest left.
  for (int i = 0; i < 70; ++i) win::PlaySoundFile(nullptr, static_cast<std::uint32_t>(i));
  const auto kept = win::RecordedSoundRequests();
  ASSERT_EQ(kept.size(), 64u);
  EXPECT_EQ(kept.front().flags, 6u);
  EXPECT_EQ(kept.back().flags, 69u);
  win::ForgetSoundRequests();
  EXPECT_TRUE(win::RecordedSoundRequests().empty());
}

}  // namespace
