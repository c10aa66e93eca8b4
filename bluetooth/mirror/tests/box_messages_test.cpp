// The mirror box's messages and the module's link replies: the answers with their tags, the
// McuCommands, the launcher notices and the link timers.
#include <functional>

#include "bluetooth/mirror/tests/mirror_fixture.h"
#include "bluetooth/mirror/hid_area_table.h"
#include "bluetooth/program_frame.h"

namespace bluetooth {
namespace {

using testing::Bytes;
using testing::MirrorTest;
using Lines = std::vector<std::string>;
using Notice = std::pair<std::uint8_t, std::uint8_t>;

// One row of the table test: before prepares the state, the messages are sent in order, and the
// lines, commands and notices they caused are compared as whole lists, so an empty list demands
// silence. An empty before or check is skipped.
struct BoxCase {
  const char* name;
  std::function<void(BtState&)> before;
  std::vector<std::pair<std::string, std::uint8_t>> messages;  // box text and tag; "!" + text: a module reply
  Lines lines;
  std::vector<Bytes> commands;
  std::vector<Notice> notices;
  std::function<void(BtState&)> check;
};

TEST_F(MirrorTest, EachBoxMessageIsAnsweredWithItsTag) {
  // The length of 6 is given because the address starts with a zero byte, at which a plain C
  // string would end.
  const std::string address("\x00\x1A\x7D\xDA\x71\x13", 6);
  // Two big-endian words follow UPD: 0x1388 is a total of 5000 and 0x00091200 is the sum. The
  // explicit lengths keep their zero bytes, and the message ends in one, which would drop a NUP.
  const std::string upd = std::string("UPD") + std::string("\x00\x00\x13\x88", 4) + std::string("\x00\x09\x12\x00", 4);
  const std::vector<BoxCase> cases = {
      {"HZ with the mirror box as the source", [](BtState&) { SetFrame(0x50, SOURCE_MIRROR_BOX); }, {{"HZ", 7}},
       {ToBox("nz", 7)}, {{0x08, 0x01}}, {},
       [](BtState& bt) {
         // The tag is kept with the open question because a later frame report is sent under it
         // instead of under 1.
         EXPECT_EQ(bt.MirrorQueryPending, 1u);
         EXPECT_EQ(bt.MirrorQueryTag, 7);
       }},
      {"NVBT", [](BtState& bt) { std::strcpy(bt.ModuleVersionNarrow, "QLM604V1.0"); }, {{"NVBT", 3}},
       {ToBox("nvbtQLM604V1.0", 3)}, {}, {}, {}},
      {"NVBT followed by more text", {}, {{"NVBTX", 3}}, {}, {}, {}, {}},
      {"NVMIRROR", {}, {{"NVMIRROR", 4}}, {ToBox("nvmirrorVM-00006", 4)}, {}, {}, {}},
      {"NBDA", [&](BtState& bt) { std::memcpy(bt.Status.LocalAddress, address.data(), 6); }, {{"NBDA", 5}},
       {ToBox("nbda:" + address, 5)}, {}, {}, {}},
      {"HS", [](BtState&) { SetFrame(0x50, 7); }, {{"HS", 9}}, {ToBox("nsP,\x07,0", 9)}, {}, {},
       [](BtState& bt) { EXPECT_EQ(bt.MirrorStatusAsked, 1u); }},
      {"NUP", [](BtState& bt) { bt.MusicReconnect = bt.Links.MusicAfterHf = 1; }, {{"NUP", 2}}, {ToBox("nup", 2)},
       {}, {},
       [](BtState& bt) {
         EXPECT_EQ(bt.MusicReconnect, 0u);
         EXPECT_EQ(bt.Links.MusicAfterHf, 0u);
       }},
      {"NNAME and NNAME with CR", {}, {{"NNAME", 1}, {"NNAME\r", 2}, {"NNAMEX", 3}},
       {ToBox("nwince", 1), ToBox("nwince", 2)}, {}, {}, {}},
      {"NPP1, NPP2", {}, {{"NPP1", 1}, {"NPP2", 2}}, {ToBox("npp1", 1), ToBox("npp0", 2)}, {}, {}, {}},
      {"NTYPE", {}, {{"NTYPE", 6}}, {ToBox("ntypeKESTRANO", 6)}, {}, {}, {}},
      {"a zero last byte drops the message", {}, {{std::string("NUP\0", 4), 1}}, {}, {}, {}, {}},
      {"an unknown message is dropped", {}, {{"XYZ", 1}}, {}, {}, {}, {}},
      {"UPD whose sum ends in 0 is taken", {}, {{upd, 8}}, {ToBox("upd")}, {}, {},
       [](BtState& bt) {
         EXPECT_EQ(bt.Upload.UploadTotal, 5000u);
         EXPECT_EQ(bt.Upload.UploadExpectedSum, 0x91200u);
       }},
      {"UPD without its sum is dropped", {}, {{"UPD\x01\x02", 1}}, {}, {}, {}, {}},
      {"HDMI1 with Bluetooth music as the source", [](BtState&) { SetFrame(0x50, SOURCE_BT_MUSIC); }, {{"HDMI1", 4}},
       {ToBox("nd1", 4)}, {{0x08, 0xFA}}, {{0x07, 1}},
       [this](BtState& bt) {
         EXPECT_EQ(bt.MirrorDisplayUp, 1);
         EXPECT_EQ(bt.MusicReconnect, 1u);
         EXPECT_EQ(Timer(TIMER_MIRROR_STATE), 200u);
       }},
      {"HDMI2", {}, {{"HDMI2", 4}}, {ToBox("nd2", 4)}, {}, {{0x07, 1}}, {}},
      {"HDMI0 with the mirror box as the source", [](BtState& bt) {
         // The display starts as up, so HDMI0 is a real change; HDMI7 then arrives with it already
         // down, is answered as 0 too and still causes the full set of answer, command and notice.
         SetFrame(0x50, SOURCE_MIRROR_BOX);
         bt.MirrorDisplayUp = 1;
       },
       {{"HDMI0", 4}, {"HDMI7", 5}}, {ToBox("nd0", 4), ToBox("nd0", 5)}, {{0x34, 0x01}, {0x34, 0x01}},
       {{0x07, 0}, {0x07, 0}}, [](BtState& bt) { EXPECT_EQ(bt.MirrorDisplayUp, 0); }},
      {"HC1 without a stored area", [](BtState& bt) { bt.MirrorStatusAsked = 1; }, {{"!HC1", 0}}, {"hh800,480"}, {},
       {{0x05, 1}},
       [this](BtState& bt) {
         EXPECT_EQ(bt.HidLinkUp, 1u);
         // No record matches a phone here, so the full 800 by 480 is announced while the area
         // stays marked as not valid.
         EXPECT_EQ(bt.Mirror.HidAreaValid, 0u);
         EXPECT_EQ(bt.MirrorStatusAsked, 0u);
         // Timers 20 and 28 start because the data link is down when HC1 arrives; the next row has
         // it up and starts neither.
         EXPECT_EQ(Timer(TIMER_DATA_GIVE_UP), 10200u);
         EXPECT_EQ(Timer(TIMER_HID_ALONE_GIVE_UP), 10000u);
       }},
      {"HC1 with the data link up", [](BtState& bt) { bt.DataLinkUp = 1; }, {{"!HC1", 0}}, {"hh800,480"}, {},
       {{0x05, 1}},
       [this](BtState&) {
         EXPECT_FALSE(Timer(TIMER_DATA_GIVE_UP));
         EXPECT_FALSE(Timer(TIMER_HID_ALONE_GIVE_UP));
       }},
      {"HC0", [](BtState& bt) { bt.HidLinkUp = 1; }, {{"!HC0", 0}}, {}, {}, {{0x05, 0}},
       [](BtState& bt) { EXPECT_EQ(bt.HidLinkUp, 0u); }},
      {"HH is dropped", {}, {{"!HH800,480", 0}}, {}, {}, {}, {}},
      {"DC1 then DC0 with the HID link up", [](BtState& bt) {
         // DC0 starts timer 26 when it ends a data link that was up while the HID link is up,
         // hence the DC1 first; the last row sends DC0 alone.
         bt.HidLinkUp = 1;
         bt.MirrorStatusAsked = 1;
       },
       {{"!DC1", 0}, {"!DC0", 0}}, {}, {}, {{0x08, 1}, {0x08, 0}},
       [this](BtState& bt) {
         EXPECT_EQ(bt.DataLinkUp, 0u);
         EXPECT_EQ(bt.MirrorStatusAsked, 0u);
         EXPECT_EQ(Timer(TIMER_HID_GIVE_UP), 3000u);
       }},
      {"DC0 with the data link down arms nothing", [](BtState& bt) { bt.HidLinkUp = 1; }, {{"!DC0", 0}}, {}, {},
       {{0x08, 0}}, [this](BtState&) { EXPECT_FALSE(Timer(TIMER_HID_GIVE_UP)); }},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetBtState();
    // The timers and the frame are put back besides the state, so that nothing one row armed or
    // set reaches the checks of the next.
    for (std::uint32_t id = 1; id <= 46; ++id) KillBtTimer(id);
    SetFrame(0x50, 0);
    if (c.before) c.before(Bt());
    for (const auto& [text, tag] : c.messages) {
      if (text.starts_with("!")) {
        Reply(text.substr(1));
      } else {
        Box(text, tag);
      }
    }
    EXPECT_EQ(NewLines(), c.lines);
    EXPECT_EQ(NewCommands(), c.commands);
    EXPECT_EQ(Notices(), c.notices);
    if (c.check) c.check(Bt());
  }
}

// The area is stored under the phone's address and then overwritten in memory, so the hh line has
// to come from the lookup that HC1 makes: 700 - 100 = 600 wide and 380 - 100 = 280 high.
TEST_F(MirrorTest, HcOneTakesTheConnectedPhonesStoredArea) {
  BtState& bt = Bt();
  std::memcpy(bt.Links.ConnectedAddress, "00112233AABB", 12);
  bt.Mirror.HidArea = {100, 100, 700, 380};
  StoreHidArea();
  bt.Mirror.HidArea = FULL_SCREEN_AREA;
  Reply("HC1");
  EXPECT_EQ(NewLines(), (Lines{"hh600,280"}));
  EXPECT_EQ(bt.Mirror.HidAreaValid, 1u);
  EXPECT_EQ(bt.Mirror.HidArea.Left, 100);
  EXPECT_EQ(bt.Mirror.HidArea.Bottom, 380);
}

// HZ itself causes the first notice; timer 36 then repeats it, and its third firing stops the
// timer.
TEST_F(MirrorTest, HzOffTheMirrorSourceRepeatsItsNoticeThreeTimesOnlyWhileTheLinksAreUp) {
  SetFrame(0x50, SOURCE_BT_MUSIC);
  LinksUp();
  Box("HZ", 2);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFA}}));
  EXPECT_EQ(Timer(TIMER_MIRROR_SOURCE), 200u);
  for (int i = 0; i < 3; ++i) OnAppTimer(TIMER_MIRROR_SOURCE);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFA}, {0x08, 0xFA}, {0x08, 0xFA}}));
  EXPECT_FALSE(Timer(TIMER_MIRROR_SOURCE));
  // With the HID link down the firings count, silent.
  LinksUp(false, true);
  Box("HZ", 2);
  // Discards whatever HZ sent at once, so that the last check sees just the firings.
  NewCommands();
  OnAppTimer(TIMER_MIRROR_SOURCE);
  OnAppTimer(TIMER_MIRROR_SOURCE);
  EXPECT_TRUE(Timer(TIMER_MIRROR_SOURCE));
  OnAppTimer(TIMER_MIRROR_SOURCE);
  EXPECT_FALSE(Timer(TIMER_MIRROR_SOURCE));
  EXPECT_EQ(NewCommands(), std::vector<Bytes>{});
}

TEST_F(MirrorTest, TheDisplayReportSendsFiveStateNotices) {
  Bt().HidLinkUp = 1;
  Box("HDMI1", 1);
  NewCommands();
  // Timer 29 stops itself at the fifth firing; what the display report sent directly was already
  // taken off above.
  for (int i = 0; i < 5; ++i) OnAppTimer(TIMER_MIRROR_STATE);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>(5, Bytes{0x20, 0x08}));
  EXPECT_FALSE(Timer(TIMER_MIRROR_STATE));
  EXPECT_EQ(Bt().MirrorStateTimerArmed, 0u);
  // The display gone: the notices say so; the data link's timer is not touched by them.
  Bt().Mirror.DataGiveUpArmed = 1;
  SetBtTimer(TIMER_DATA_GIVE_UP, 10200);
  SetFrame(0x50, SOURCE_MIRROR_BOX);
  Box("HDMI0", 1);
  NewCommands();
  for (int i = 0; i < 5; ++i) OnAppTimer(TIMER_MIRROR_STATE);
  EXPECT_EQ(NewCommands(), std::vector<Bytes>(5, Bytes{0x20, 0x09}));
  EXPECT_EQ(Timer(TIMER_DATA_GIVE_UP), 10200u);
  EXPECT_EQ(Bt().Mirror.DataGiveUpArmed, 1u);
}

TEST_F(MirrorTest, TheGiveUpTimersDropTheLinksThatStayedUp) {
  BtState& bt = Bt();
  Reply("HC1");  // data link and display down: timers 20 and 28
  NewLines();
  // The flag is set directly and not by a DC1 reply, so the timers that HC1 armed are still
  // pending when they are fired.
  bt.DataLinkUp = 1;
  OnAppTimer(TIMER_DATA_GIVE_UP);
  OnAppTimer(TIMER_HID_ALONE_GIVE_UP);
  EXPECT_EQ(NewLines(), (Lines{"dc0", "hc0"}));
  // Timer 20 clears this flag itself, without waiting for a DC0 reply. HidLinkUp stays 1 after hc0
  // until the module answers HC0, which is why the next step raises the data link alone.
  EXPECT_EQ(bt.DataLinkUp, 0u);
  EXPECT_FALSE(Timer(TIMER_DATA_GIVE_UP));
  EXPECT_FALSE(Timer(TIMER_HID_ALONE_GIVE_UP));
  // DC0 with both links up: timer 26 drops the HID link.
  bt.DataLinkUp = 1;
  Reply("DC0");
  EXPECT_EQ(Timer(TIMER_HID_GIVE_UP), 3000u);
  OnAppTimer(TIMER_HID_GIVE_UP);
  EXPECT_EQ(NewLines(), (Lines{"hc0"}));
  EXPECT_EQ(bt.Mirror.HidGiveUpArmed, 0u);
  // Links already down: the timers send nothing.
  bt.HidLinkUp = 0;
  OnAppTimer(TIMER_HID_GIVE_UP);
  OnAppTimer(TIMER_DATA_GIVE_UP);
  EXPECT_EQ(NewLines(), Lines{});
}

TEST_F(MirrorTest, ThePollArmsTheDisplayDropWhichReportsTheDisplayDown) {
  BtState& bt = Bt();
  bt.MirrorDisplayUp = 1;
  FramePoll();  // data link and HID link down, the display up
  EXPECT_EQ(Timer(TIMER_MIRROR_DROP), 300u);
  OnAppTimer(TIMER_MIRROR_DROP);
  EXPECT_EQ(bt.MirrorDisplayUp, 0);
  EXPECT_EQ(bt.MirrorDropTimerArmed, 0u);
  EXPECT_FALSE(Timer(TIMER_MIRROR_DROP));
  EXPECT_EQ(Notices(), (std::vector<Notice>{{0x07, 0}}));
}

TEST_F(MirrorTest, AfterHsAChangedFrameIsReportedWithTheHzTagOrTagOne) {
  BtState& bt = Bt();
  bt.DataLinkUp = 1;
  SetFrame(0x50, 7);
  // This poll runs before a question is open, so its frame is already known when HS comes and just
  // the later changes are reported.
  FramePoll();
  Box("HS", 4);
  NewLines();
  SetFrame(0x51, 7);
  FramePoll();
  // The mode byte is sent as it stands, so 0x51 shows as Q and 0x50 would show as P. No HZ has
  // come yet, so the tag is 1 although HS came with 4.
  EXPECT_EQ(NewLines(), (Lines{ToBox("nsQ,\x07,1", 1)}));
  Box("HZ", 6);
  NewLines();
  SetFrame(0x51, 3);
  FramePoll();
  EXPECT_EQ(NewLines(), (Lines{ToBox("nsQ,\x03,0", 6)}));
  // HC, DC and HDMI clear the question: no report then.
  Reply("DC1");
  // The frame changes once more, which would be reported if DC1 had not closed the question.
  SetFrame(0x50, 3);
  FramePoll();
  EXPECT_EQ(NewLines(), Lines{});
}

}  // namespace
}  // namespace bluetooth
