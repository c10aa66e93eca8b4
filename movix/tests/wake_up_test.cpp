// Movix's wake-ups over a scripted "CIS1:": frames, mailbox commands and navigation events in; the
// state words, StatusBlocks, camera requests, the LauncherCommand and the screen out.
#include <gtest/gtest.h>

#include "movix/source_state.h"
#include "movix/tests/movix_fixture.h"
#include "platform/devices/camera_device.h"
#include "platform/kernel/wait.h"

namespace {

using movix_testing::FrameBytes;
using movix_testing::DebugLines;
using movix_testing::MovixTest;
using Codes = std::vector<std::uint32_t>;

// STOP and STOP_EX are separate requests, which tells by which path a preview was stopped.
// NewRequests returns the codes since its last call, so a bare call drops those of the
// preparation.
constexpr std::uint32_t STATUS = devices::kCamGetAsicStatus;
constexpr std::uint32_t SELECT = devices::kCamSelect;
constexpr std::uint32_t KEY = devices::kCamSetColourKey;
constexpr std::uint32_t STOP = devices::kCamStop;
constexpr std::uint32_t STOP_EX = devices::kCamStopEx;

// Frame runs the frame hook in the test's own thread, so the state can be read as soon as it
// returns. ShowWith ends with such a frame, which counts as pass 1.
class WakeUpTest : public MovixTest {};

// Media sources are confirmed by counting: the show's frame and three more bring NoSignalCount to
// 4 with no screen chosen, and the fifth pass selects the input and shows the video.
TEST_F(WakeUpTest, MediaFramesCountFourPassesAndTheFifthShowsTheVideoForced) {
  ShowWith(0xE0);
  EXPECT_EQ(S().NoSignalCount, 1u);
  for (std::uint32_t pass = 2; pass <= 4; ++pass) {
    Frame(0xE0);
    EXPECT_EQ(S().NoSignalCount, pass);
    EXPECT_EQ(S().ScreenKind, 0u) << "nothing is chosen while the video is not confirmed";
  }
  NewRequests();
  S().NeedRedraw = 0;
  Frame(0xE0);
  EXPECT_EQ(S().VideoShown, 1u);
  EXPECT_EQ(S().ConfirmCount, 4u);
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_VIDEO);
  EXPECT_EQ(S().NeedRedraw, 1u);
  EXPECT_EQ(S().VideoOsdPending, 1u);
  EXPECT_EQ(NewRequests(), (Codes{STATUS, SELECT})) << "the status read, then the select; no colour key for 0xE0";
  EXPECT_EQ(S().SettleActive, 1u);
  EXPECT_EQ(S().SettleLimit, 1u);
}

// The camera needs one wake-up where media needs five: a second status read in the same pass
// confirms the signal, then the input is selected and the colour key set. The key is not sent
// again when a new format makes the preview restart, hence no KEY in the last list.
TEST_F(WakeUpTest, TheCameraIsConfirmedBySecondReadKeyedOnceAndSettles) {
  ShowWith(0xE3);
  EXPECT_EQ(NewRequests(), (Codes{STATUS, STATUS, SELECT, KEY}));
  EXPECT_EQ(S().VideoShown, 1u);
  EXPECT_EQ(S().CameraKeySet, 1u);
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_VIDEO);
  EXPECT_EQ(LinesWith("++SetAvCamerAdj = 10a").size(), 1u);
  // The settle of limit 1 skips the next two wake-ups.
  Frame(0xE3);
  Frame(0xE3);
  EXPECT_TRUE(NewRequests().empty());
  // Then each pass checks the format: the same one restarts nothing.
  Frame(0xE3);
  EXPECT_EQ(NewRequests(), (Codes{STATUS}));
  // A new format restarts the preview.
  Camera("format camera 2");
  Frame(0xE3);
  EXPECT_EQ(NewRequests(), (Codes{STATUS, SELECT}));
  EXPECT_EQ(S().LastFormat, 2);
  EXPECT_EQ(S().VideoStateShown, 1u) << "cleared by the format check, taken again by the screen choice";
  EXPECT_EQ(S().NeedRedraw, 1u);
}

TEST_F(WakeUpTest, TheCameraWithoutSignalChoosesScreenSevenAgainAtExactlyTenPasses) {
  Camera("signal camera off");
  ShowWith(0xE3);
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_VIDEO);
  // The show was pass 1, so the loop starts at 2. It runs on to 11 because the redraw is tied to
  // the count being equal to 10, not to its having reached 10.
  for (std::uint32_t pass = 2; pass <= 11; ++pass) {
    S().NeedRedraw = 0;
    Frame(0xE3);
    EXPECT_EQ(S().NoSignalCount, pass);
    EXPECT_EQ(S().NeedRedraw, pass == 10 ? 1u : 0u) << "pass " << pass;
  }
}

TEST_F(WakeUpTest, LosingTheSignalStopsThePreview) {
  ShowWith(0xE3);
  // These two frames use up the settle after the select; without them the next frame would be
  // skipped and the lost signal not read.
  Frame(0xE3);
  Frame(0xE3);
  NewRequests();
  Camera("signal camera off");
  S().NeedRedraw = 0;
  Frame(0xE3);
  EXPECT_EQ(NewRequests(), (Codes{STATUS, STOP_EX}));
  EXPECT_EQ(S().VideoShown, 0u);
  EXPECT_EQ(S().PreviewState, movix::PREVIEW_STOP);
  EXPECT_EQ(S().NoSignalCount, 1u);
  EXPECT_EQ(S().NeedRedraw, 1u) << "the video's state changed: screen 7 again";
}

// A failed status read ends like a lost signal: it leaves 0x80 in the first status byte, and the
// video is taken as gone.
TEST_F(WakeUpTest, AFailedStatusReadEndsInLost) {
  ShowWith(0xE3);
  Frame(0xE3);
  Frame(0xE3);
  Camera("fail 513");
  Frame(0xE3);
  EXPECT_EQ(S().VideoShown, 0u);
  EXPECT_EQ(S().SignalStatus, (std::array<std::uint8_t, 2>{0x80, 0}));
  EXPECT_EQ(LinesWith("CAM_IOCTL_GET_ASIC ERROR: 31").size(), 1u);
}

TEST_F(WakeUpTest, EachFailingRequestWritesItsLine) {
  Camera("fail all");
  movix::CamPreviewOn();
  movix::CamStop();
  movix::CamStopEx();
  movix::CamSelect();
  movix::SetAvCamerAdj(0x280);
  movix::CamSetWbCoord(3);
  movix::CamPreviewStop(1);
  std::array<std::uint8_t, 2> status{};
  movix::CamGetAsicStatus(status);
  for (const char* line : {"CAM_IOCTL_PREVIEW_ON ERROR: 31 \r\n", "IOCTL_CAM_STOP ERROR: 31 \r\n",
                           "CAM_IOCTL_SAMSUNG_CAM ERROR: 31 \r\n", "IOCTL_CAM_SETCOLKEY ERROR: 31 \r\n",
                           "IOCTL_CAM_SETWBCOORD ERROR: 31 \r\n", "CAM_IOCTL_SAMSUNG_PREVIEW_STOP ERROR: 31 \r\n",
                           "CAM_IOCTL_GET_ASIC ERROR: 31 \r\n", "++SetAvCamerAdj = 280\r\n"}) {
    EXPECT_FALSE(LinesWith(line).empty()) << line;
  }
  // CamStop and CamStopEx write the same text, so finding the line once would not show that both
  // did.
  EXPECT_EQ(LinesWith("IOCTL_CAM_STOP ERROR").size(), 2u) << "both stops";
  EXPECT_EQ(status, (std::array<std::uint8_t, 2>{0x80, 0}));
}

// After the camera, frame byte 0x19 of the volume frame decides the source to detect: 1 gives 0xE0
// and 11 gives 0xE7. For 4 and 9 the source stays 0xE3, the preview is just stopped and
// InputSelector becomes 1.
TEST_F(WakeUpTest, TheVolumeOverlayAfterTheCameraDetectsForTheSourceOfItsTypeByte) {
  struct Case {
    std::uint8_t type;
    Codes requests;        // of the 0xE4 wake-up
    std::uint32_t settle;  // SettleLimit after it
    std::uint32_t selector, videoShown, source;
  };
  const Case cases[] = {
      // As on entering the media board: the stop; the counting path finds the camera's confirmation
      // still counted and shows the video of the source of the type byte.
      {1, {STOP, STATUS, SELECT}, 1, 0, 1, 0xE0},
      {11, {STOP, STATUS, STATUS, SELECT}, 1, 0, 1, 0xE7},  // the mirror box takes the signal path
      {4, {STOP}, 3, 1, 0, 0xE3},  // any other type: a settle of three, no detection
      {9, {STOP}, 3, 1, 0, 0xE3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    movix::SetInitialState();
    ShowWith(0xE3);
    Frame(0xE3);
    Frame(0xE3);
    NewRequests();
    Frame(0xE4, {{0x19, c.type}, {2, 0x45}});
    EXPECT_EQ(NewRequests(), c.requests);
    EXPECT_EQ(S().VolumeFromCameraDone, 1u);
    EXPECT_EQ(S().VideoShown, c.videoShown);
    EXPECT_EQ(S().SettleLimit, c.settle);
    EXPECT_EQ(S().InputSelector, c.selector);
    EXPECT_EQ(S().SourceModeCode, c.source);
    EXPECT_EQ(S().ScreenKind, movix::SCREEN_VOLUME);
    // The rule is taken once.
    Frame(0xE4, {{0x19, c.type}, {2, 0x45}});
    EXPECT_EQ(S().VolumeFromCameraDone, 1u);
  }
}

TEST_F(WakeUpTest, TheVolumeOverlaysScreenByItsBits) {
  ShowWith(0xE0);
  struct Case {
    std::uint8_t volume;
    bool repeat;  // the same frame again
    std::uint32_t kind, needRedraw;
  };
  // Bit 0x80 is mute and bit 0x40 is shown: 0x85 redraws even for an equal frame, 0x45 when the
  // frame differs from the one before, 0x05 not at all. The order of the rows matters, as a repeat
  // row sends the frame of the row above it.
  const Case cases[] = {
      {0x85, false, movix::SCREEN_VOLUME, 1},  // muted: forced
      {0x85, true, movix::SCREEN_VOLUME, 1},
      {0x45, false, movix::SCREEN_VOLUME, 1},  // shown: when the frame changed
      {0x45, true, movix::SCREEN_VOLUME, 0},
      {0x05, false, movix::SCREEN_VOLUME, 0},  // neither: the screen stays
  };
  for (const Case& c : cases) {
    if (!c.repeat) Frame(0xE4, {{2, 0x01}});  // a different frame before
    S().NeedRedraw = 0;
    Frame(0xE4, {{2, c.volume}});
    EXPECT_EQ(S().ScreenKind, c.kind) << int(c.volume);
    EXPECT_EQ(S().NeedRedraw, c.needRedraw) << int(c.volume) << (c.repeat ? " again" : "");
    EXPECT_EQ(S().VolumeByte, c.volume);
  }
}

// Detection runs before the copy: on the change to sub-input 2 it counts one more pass without
// signal, then the copy sees the new byte 0x40 and sets the count to 0. The launcher command comes
// when the video state changes, here with the signal on av2.
TEST_F(WakeUpTest, AvInputFramesTakeTheSubInputRuleAndReportTheVideoState) {
  Camera("signal av1 off");
  ShowWith(0xE1, {{0x40, 1}});
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_AV_NO_VIDEO);
  EXPECT_EQ(S().NoSignalCount, 0u) << "the first frame's sub-input is new";
  Frame(0xE1, {{0x40, 1}});
  Frame(0xE1, {{0x40, 1}});
  EXPECT_EQ(S().NoSignalCount, 2u);
  // A new sub-input starts the count over.
  Camera("signal av2 off");
  Frame(0xE1, {{0x40, 2}});
  EXPECT_EQ(S().AuxInputStatus[0x40], 2);
  EXPECT_EQ(S().NoSignalCount, 0u) << "set to 0 by the copy, after the detection's pass";
  EXPECT_EQ(LastLauncherCommand().first, 0u) << "no video, as reported before";
  Camera("signal av2 on");
  Frame(0xE1, {{0x40, 2}});
  EXPECT_EQ(S().VideoShown, 1u);
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_VIDEO);
  EXPECT_EQ(LastLauncherCommand(), (std::pair<std::uint32_t, std::uint8_t>{0x401, 1}));
  EXPECT_EQ(S().VideoRequestResult, 1u);
}

TEST_F(WakeUpTest, IpodAndMirrorFramesUseTheirCopyForms) {
  ShowWith(0xE0);
  // Apart from 0x16, byte n of the media frame holds n and each byte of the other frame holds
  // 0xA0, which lies past the last index 0x6A. A stored byte equal to its own index was therefore
  // kept, and 0xA0 means the form wrote it.
  FrameBytes media;
  for (std::size_t n = 2; n <= 0x6A; ++n) media.push_back({n, static_cast<std::uint8_t>(n)});
  media.push_back({0x16, 255});
  Frame(0xE0, media);
  FrameBytes other;
  for (std::size_t n = 2; n <= 0x6A; ++n) other.push_back({n, static_cast<std::uint8_t>(0xA0)});
  other.push_back({0x16, 255});
  Frame(0xE5, other);
  EXPECT_EQ(S().MediaStatus[0x1A], 0x1A) << "not written for the iPod";
  EXPECT_EQ(S().MediaStatus[0x66], 0x66);
  EXPECT_EQ(S().MediaStatus[0x4E], 0xA0);
  EXPECT_EQ(S().MediaStatus[0x19], 0xA0);
  Frame(0xE7, other);
  EXPECT_EQ(S().MediaStatus[0x25], 0xA0) << "the iPod's frame wrote it";
  Frame(0xE0, media);
  Frame(0xE7, other);
  EXPECT_EQ(S().MediaStatus[0x25], 0x25) << "not written for the mirror box";
  EXPECT_EQ(S().MediaStatus[0x41], 0x41) << "the mirror box writes 0x40 only";
  EXPECT_EQ(S().MediaStatus[0x40], 0xA0);
  EXPECT_EQ(S().MediaStatus.FirstWord(), 0xA0A0);
  EXPECT_EQ(S().VolumeByte, 0xA0) << "frame byte 9 of 0xE7";
}

TEST_F(WakeUpTest, AShortFrameRefreshesOnlyTheFieldsInsideItWithOneDebugLine) {
  ShowWith(0xE0);
  FrameBytes media;
  for (std::size_t n = 2; n <= 0x6A; ++n) media.push_back({n, 0x11});
  media.push_back({0x16, 255});
  Frame(0xE0, media);
  DebugLines().clear();
  FrameBytes fresh;
  for (std::size_t n = 2; n <= 0x6A; ++n) fresh.push_back({n, 0x22});
  fresh.push_back({0x16, 255});
  // Frame hands over a copy with zeros after these 48 bytes, so 0x11 at 0x40 shows that the bytes
  // outside were skipped and not copied as 0.
  Frame(0xE0, fresh, 0x30);  // 48 bytes: up to frame byte 0x2F
  EXPECT_EQ(S().MediaStatus[0x2A], 0x22);
  EXPECT_EQ(S().MediaStatus[0x40], 0x11) << "outside the frame: kept";
  EXPECT_EQ(S().MediaStatus[0x6A], 0x11);
  EXPECT_EQ(LinesWith("has 48 bytes").size(), 1u);
}

TEST_F(WakeUpTest, AFrameLikeThePreviousRepaintsNothingWhereTheRuleUsesFrameChanged) {
  ShowWith(0xE0);
  for (int i = 0; i < 4; ++i) Frame(0xE0);
  ASSERT_EQ(S().ScreenKind, movix::SCREEN_VIDEO);
  S().OsdPainted = 1;  // the first video paint happened
  S().NeedRedraw = 0;
  Frame(0xE0);
  EXPECT_EQ(S().NeedRedraw, 0u);
  Frame(0xE0, {{0x55, 3}});
  EXPECT_EQ(S().NeedRedraw, 1u);
}

// The notice does not wait for a confirmed video: it comes at pass 2, when the detection is still
// counting.
TEST_F(WakeUpTest, TheDiscNoticeBitsChooseScreenThirteen) {
  ShowWith(0xE0);
  Frame(0xE0, {{0x48, 0x10}});
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_DISC_NOTICE);
}

// Wait objects 0 and 1 act alike: kinds 3 and 9 go to 7, 12 goes to 8, and 10 stays, though
// BarShown is cleared there too.
TEST_F(WakeUpTest, NavigationEventsCloseTheBars) {
  struct Case {
    std::uint32_t before, after;
  };
  for (const Case c : {Case{3, 7}, Case{9, 7}, Case{12, 8}, Case{10, 10}}) {
    for (std::size_t event : {0u, 1u}) {
      S().ScreenKind = c.before;
      S().BarShown = 1;
      movix::OnWaitObject(event);
      EXPECT_EQ(S().ScreenKind, c.after) << c.before;
      EXPECT_EQ(S().BarShown, 0u);
    }
  }
}

// A signal found by the first status read is checked by a second; without signal the first read
// decides, hence one request. The answer goes to the launcher as command 0x401 and into
// VideoRequestResult, and the SysSaveEvent is set.
TEST_F(WakeUpTest, TheVideoRequestReadsTwiceAndAnswersTheLauncher) {
  struct Case {
    const char* camera;  // the camera's state
    std::uint8_t answer;
    Codes requests;
  };
  const Case cases[] = {
      {"signal camera on", 1, {STATUS, STATUS}},
      {"signal camera off", 0, {STATUS}},
  };
  Frame(0xE3);  // the camera is the source shown
  for (const Case& c : cases) {
    Camera(c.camera);
    NewRequests();
    ForgetLauncherCommand();
    const kernel::Handle save = movix::Handles().SysSaveEvent;
    kernel::ResetEvent(save);
    movix::OnAppCommand(APP_CMD_AV_VIDEO_REQUEST, SystemConfig{});
    EXPECT_EQ(NewRequests(), c.requests) << c.camera;
    EXPECT_EQ(LastLauncherCommand(), (std::pair<std::uint32_t, std::uint8_t>{0x401, c.answer})) << c.camera;
    EXPECT_EQ(S().VideoRequestResult, c.answer);
    EXPECT_FALSE(LinesWith("[Movix] ----requst video state == " + std::to_string(c.answer)).empty());
    EXPECT_EQ(kernel::WaitForObject(save, 0), kernel::kWaitObject0) << "the SysSaveEvent is set";
  }
}

TEST_F(WakeUpTest, TheAudioVideoCommandsPassTheirByteAndSetTheSyncEventAfterTheirStep) {
  // A successful wait takes the signal of this event away: the wait after the inexact stop command
  // finds it unset with no reset in between.
  const kernel::Handle sync = CommLink().SyncEvent;
  movix::OnAppCommand(AvChannelCommand(0x37), SystemConfig{});
  EXPECT_EQ(NewRequests(), (Codes{devices::kCamSetWbCoord}));
  EXPECT_EQ(kernel::WaitForObject(sync, 0), kernel::kWaitObject0);
  movix::OnAppCommand(AppCommand(0xA9, PROGRAM_MOVIX, 0x05), SystemConfig{});
  EXPECT_EQ(NewRequests(), (Codes{devices::kCamPreviewStop}));
  EXPECT_EQ(kernel::WaitForObject(sync, 0), kernel::kWaitObject0);
  // Reads the camera's full list and not just the new part; opening the camera sent no request, so
  // places 0 and 1 belong to the two commands above.
  const auto requests = camera_.Control("requests").lines;
  EXPECT_NE(requests[0].find("0x00230035 0x00000037"), std::string::npos) << requests[0];
  EXPECT_NE(requests[1].find("0x00000524 0x00000005"), std::string::npos) << requests[1];

  movix::OnAppCommand(AppCommand(0xA6, PROGRAM_MOVIX, 1), SystemConfig{});
  EXPECT_EQ(S().Frozen, 0u) << "only the exact 0xFFA60400 stops";
  EXPECT_NE(kernel::WaitForObject(sync, 0), kernel::kWaitObject0);
  S().PreviewState = movix::PREVIEW_ON;
  movix::OnAppCommand(APP_CMD_AV_STOP, SystemConfig{});
  EXPECT_EQ(S().Frozen, 1u);
  EXPECT_EQ(NewRequests(), (Codes{STOP_EX}));
  EXPECT_EQ(kernel::WaitForObject(sync, 0), kernel::kWaitObject0);
}

// A call with the selector already in force returns 0 and keeps the detection as it is; the other
// value returns 1 and drops the shown video and the preview state.
TEST_F(WakeUpTest, ResetSourceStateWithTheSelectorInForceChangesNothing) {
  S().InputSelector = 1;
  S().VideoShown = 1;
  S().NoSignalCount = 5;
  EXPECT_EQ(movix::ResetSourceState(1), 0);
  EXPECT_EQ(S().VideoShown, 1u);
  EXPECT_EQ(S().NoSignalCount, 5u);
  EXPECT_EQ(movix::ResetSourceState(0), 1);
  EXPECT_EQ(S().VideoShown, 0u);
  EXPECT_EQ(S().PreviewState, movix::NO_VALUE);
}

// Result 0 means the step was already taken and nothing is sent. Steps 2 and 4 both end in state
// 2, by STOP_EX and by STOP; step 5 goes back to 0 with a settle but no request. A step outside
// the known ones, such as 9, returns 1 and changes nothing.
TEST_F(WakeUpTest, CameraPreviewStateTakesEachStepOnce) {
  struct Case {
    std::uint32_t before, step;
    int result;
    std::uint32_t after;
    Codes requests;
    std::uint32_t settleLimit, videoShown;
  };
  const Case cases[] = {
      {255, 1, 1, 0, {SELECT}, 1, 0},
      {0, 1, 1, 0, {SELECT}, 1, 0},  // PreviewState stays 0: a second select selects again
      {0, 2, 1, 2, {STOP_EX}, 0, 0},
      {2, 2, 0, 2, {}, 0, 0},
      {0, 3, 1, 3, {devices::kCamPreviewOn}, 0, 1},
      {3, 3, 0, 3, {}, 0, 0},
      {3, 4, 1, 2, {STOP}, 0, 0},
      {3, 5, 1, 0, {}, 1, 0},
      {3, 9, 1, 3, {}, 0, 0},
  };
  for (const Case& c : cases) {
    S().PreviewState = c.before;
    S().SettleLimit = 0;
    S().VideoShown = 0;
    NewRequests();
    EXPECT_EQ(movix::CameraPreviewState(c.step), c.result) << c.before << " -> " << c.step;
    EXPECT_EQ(S().PreviewState, c.after) << c.before << " -> " << c.step;
    EXPECT_EQ(NewRequests(), c.requests) << c.before << " -> " << c.step;
    EXPECT_EQ(S().SettleLimit, c.settleLimit) << c.before << " -> " << c.step;
    EXPECT_EQ(S().VideoShown, c.videoShown) << c.before << " -> " << c.step;
  }
}

// The second argument forces the switch: with 0 the same kind counts as no change, with 1 the
// whole switch runs, so PrevScreenKind becomes 7 as well.
TEST_F(WakeUpTest, SetScreenClearsFrozenAndTheTouchWordsOnlyOnAChange) {
  S().ScreenKind = 7;
  S().Frozen = 1;
  movix::SetScreen(7, 0);
  EXPECT_EQ(S().Frozen, 1u);
  S().TouchCount = 3;
  S().SeekDrag = 1;
  movix::SetScreen(7, 1);
  EXPECT_EQ(S().Frozen, 0u);
  EXPECT_EQ(S().TouchCount, 0u);
  EXPECT_EQ(S().SeekDrag, 0u);
  EXPECT_EQ(S().PrevScreenKind, 7u);
  EXPECT_EQ(S().NeedRedraw, 1u);
}

// The simulator is not started here, so OpenCamera fails during SetUp. The debug lines are cleared
// before that, which lets the test find the open error.
class WithoutCameraTest : public MovixTest {
 protected:
  void SetUp() override { SetUpMovix(false); }
};

TEST_F(WithoutCameraTest, Cis1WithoutItsSimulatorFailsEveryRequestWithItsLine) {
  EXPECT_EQ(LinesWith("Error 233 opening device 'CIS1:' \r\n").size(), 1u);
  ShowWith(0xE3);
  EXPECT_EQ(S().VideoShown, 0u);
  EXPECT_EQ(S().ScreenKind, movix::SCREEN_VIDEO) << "the camera screen without video";
  // With no open device the request gets error 6, not the 31 of a simulator told to fail, and the
  // pass ends without video.
  EXPECT_FALSE(LinesWith("CAM_IOCTL_GET_ASIC ERROR: 6").empty());
}

}  // namespace
