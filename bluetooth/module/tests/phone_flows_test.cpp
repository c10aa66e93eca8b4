// BlueTooth against a phone behind the simulated module, on the driven clock: the exact module
// lines and "IRC1:" bytes of the automatic reconnection, the links, the search and pairing, calls
// out and in, the phonebook's pages and the automatic play.
#include "bluetooth/module/tests/phone_fixture.h"
#include "corvane/config/launcher_commands.h"
#include "corvane/launcher_shared.h"
#include "platform/win/timers.h"

namespace bluetooth {
namespace {

using testing::Bytes;
using testing::PhoneTest;
using shell_testing::Saw;

// The first is the address of the simulated phone already paired, the second that of the first
// phone a search finds.
const std::string kPaired = "0C1D2E3F4A5B";
const std::string kFound = "5A4B3C2D1E0F";

// Follows the automatic reconnection to its end, then hands the last notice to the launcher's own
// code to show that both sides read its fields alike.
TEST_F(PhoneTest, ThePhoneLastConnectedReconnectsHandsFreeThenMusicAndTheLauncherKeepsBothLinks) {
  // The flag goes into the published configuration before StartPhone, because the program is
  // started in there.
  Map().PublishedConfig.FlagWord = SYSFLAG_BT_AUTO_RECONNECT;
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  // The handshake has already written lines, and repeated steps can change their number, so the
  // tests count from here rather than from zero.
  const std::size_t lines = Lines().size(), commands = CommandCount();
  ASSERT_LT(AdvanceUntil([] { return (Bt().MusicLinkState & 1) && (Bt().Status.HfState & 1); }), 100000u);
  // Music is connected only after the hands-free link: "df" and "fc1" come first, then "dm" and
  // "mc1", both to the same address.
  EXPECT_EQ(LinesFrom(lines), (std::vector<std::string>{"df" + kPaired, "fc1", "dm" + kPaired, "mc1"}));
  EXPECT_EQ(FiredTimers(TIMER_AUTO_CONNECT).size(), 1u);
  // Twelve characters of two bytes each make the 24 bytes compared.
  EXPECT_EQ(std::string(Bt().Status.PhoneName, 24), sim::btmodule::Utf16Le(u"Pixel of Mia"));
  // The ready notice follows 5 s after FC (timer 32).
  ASSERT_LT(AdvanceUntil([&] { return mcu_.Commands().size() >= commands + 2; }), 10000u);
  EXPECT_EQ(CommandsFrom(commands), (std::vector<Bytes>{{0x20, 0x10}, {0x20, 0xFE}}));
  // The last LinkNotice holds both links; the launcher keeps them in its flag word.
  const LauncherCommand notice = Map().Command;
  // Param0 carries the hands-free link and Data[0] the music link.
  EXPECT_EQ(notice.Code, 0x301u);
  EXPECT_EQ(notice.Param0, 1);
  EXPECT_EQ(notice.Data[0], 1);
  // Cleared first, so that the two link bits checked below can come only from the command.
  Launcher().MasterConfig.FlagWord = 0;
  ExecuteLauncherCommand(notice);
  EXPECT_EQ(Launcher().MasterConfig.FlagWord & (SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_BT_MUSIC_LINK),
            SYSFLAG_BT_HANDSFREE_LINK | SYSFLAG_BT_MUSIC_LINK);
}

// The mirror box as source holds the music link back. The ready notice then goes out alone, and
// the music connection is remembered until a frame reports another source.
TEST_F(PhoneTest, WithTheMirrorBoxAsSourceTheReconnectionSendsTheReadyNoticeAndConnectsMusicLater) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  // Byte 0x19 of the record holds the source. The frame must be taken before the clock moves, or
  // the reconnection would run without knowing the source.
  SendMainFrame({{0x19, SOURCE_MIRROR_BOX}});
  const std::size_t lines = Lines().size(), commands = CommandCount();
  ASSERT_LT(AdvanceUntil([] { return Bt().Status.HfState & 1; }), 100000u);
  // The state changes before the notice has reached the microcontroller, so the command is waited
  // for separately.
  ASSERT_TRUE(PollUntil([&] { return CommandCount() > commands; }));
  EXPECT_EQ(LinesFrom(lines), (std::vector<std::string>{"df" + kPaired, "fc1"}));
  EXPECT_EQ(CommandsFrom(commands), (std::vector<Bytes>{{0x20, 0xFE}}));
  EXPECT_EQ(Bt().DeferredMusicConnect, 1u);
  // Another source: the frame poll connects the music link.
  SendMainFrame({{0x19, SOURCE_BT_MUSIC}});
  // The clock is not advanced here: the frame alone starts the connection, with no timer involved.
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState & 1; }));
  // Skips the two hands-free lines already checked.
  EXPECT_EQ(LinesFrom(lines + 2), (std::vector<std::string>{"dm" + kPaired, "mc1"}));
}

// The phone raises and drops each link by itself. The program follows the replies and sends the
// launcher and the microcontroller their notices, but writes no connect or disconnect line.
TEST_F(PhoneTest, LinksComeUpAndDropOnThePhonesSide) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  const std::size_t lines = Lines().size(), commands = CommandCount();
  // The first argument picks the link, true for hands-free and false for music; the second is its
  // new state.
  module_.SetLink(true, true);
  // The LinkNotice ends the reply's handling.
  ASSERT_TRUE(PollUntil([this] { return Map().Command.Code == 0x301u && Map().Command.Param0 == 1; }));
  EXPECT_EQ(Bt().Status.HfState, 1);
  EXPECT_EQ(Map().Command.Data[0], 0);
  module_.SetLink(false, true);
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 1; }));
  // Timer 46 asks for the track 3 s later; the phone's answer fills the music texts.
  ASSERT_LT(AdvanceUntil([] { return Bt().Music.ProfileVersion == 104; }), 10000u);
  // Thirteen characters, 26 bytes in UTF-16LE.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bt().Music.Title), 26), sim::btmodule::Utf16Le(u"Morning Drive"));
  EXPECT_EQ(Bt().Music.TrackLength, 185000u);
  module_.SetLink(false, false);
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 0; }));
  module_.SetLink(true, false);
  ASSERT_TRUE(PollUntil([this] { return Map().Command.Param0 == 0; }));
  EXPECT_EQ(Bt().Status.HfState, 0);
  // The track query is the single line written during all four link changes.
  EXPECT_EQ(LinesFrom(lines), std::vector<std::string>{"mt"});
  // In order: hands-free ready, music up, music down. The hands-free link going down adds no
  // command.
  EXPECT_EQ(CommandsFrom(commands), (std::vector<Bytes>{{0x20, 0xFE}, {0x20, 0x10}, {0x20, 0x11}}));
}

// One pass through search, pairing and the connection wait, then a pairing that fails. The lines
// are counted on from one baseline, so each stage relies on the exact number written before it.
TEST_F(PhoneTest, ASearchAskedForInSettingListsTheFoundPhonesAndAPairingEndsInAConnectionWait) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  Map().AppCommandConfig.FlagWord |= SYSFLAG_BT_SEARCH_REQUEST;
  Launcher().MasterConfig.FlagWord |= SYSFLAG_BT_SEARCH_REQUEST;
  const std::size_t lines = Lines().size();
  Show(0x50);
  // Both conditions are needed: the list state alone could be seen while the search still counts
  // as active.
  ASSERT_TRUE(PollUntil([] { return Bt().Status.ListState == ListSearchDone && Bt().Links.SearchActive == 0; }))
      << ::testing::PrintToString(LinesFrom(lines)) << int{Bt().Status.ListState} << " " << Saw().Copy().shows;
  EXPECT_EQ(LinesFrom(lines), std::vector<std::string>{"pq"});
  EXPECT_EQ(Map().Command.Code, 0x302u);
  const LinkState& links = Bt().Links;
  EXPECT_EQ(links.FoundTotal, 2);
  EXPECT_EQ(std::string(links.FoundList[0].Address, 12), kFound);
  // Fourteen characters, 28 bytes.
  EXPECT_EQ(std::string(links.FoundList[0].Name, 28), sim::btmodule::Utf16Le(u"J\u00fcrgen's phone"));
  EXPECT_EQ(links.SearchTimerArmed, 0u) << "the first row ended the search limit";
  // Rows after the search are not taken.
  module_.SendBytes("PQ00A1B2C3D4E5F6X\r\nDE\r\n");
  // The line awaited follows the "DE" reply, which was sent behind the extra row, so by now that
  // row has been handled too.
  ASSERT_TRUE(PollUntil([&] { return Lines().size() > lines + 1; })) << ::testing::PrintToString(LinesFrom(lines));
  EXPECT_EQ(links.FoundCount, 0u);

  // The user picks the first phone (as touch does): PP1, timer 7 after 1 s, then the wait of timer
  // 4 for 25 s, after which the list is asked for again.
  Bt().Status.ListState = ListPairing;
  // Read before the command is written, so the one-second bound below cannot start too late.
  const std::uint64_t asked = kernel::UnitMilliseconds();
  SendModuleCommand("pp" + kFound + "\r\n");
  ASSERT_TRUE(PollUntil([&] { return std::string(links.ConnectedAddress, 12) == kFound; }));
  EXPECT_EQ(Bt().Status.ListState, ListPaired);
  ASSERT_LT(AdvanceUntil([] { return !FiredTimers(TIMER_LIST_QUERY).empty(); }), 40000u);
  ASSERT_EQ(FiredTimers(TIMER_PAIRED).size(), 1u);
  ASSERT_EQ(FiredTimers(TIMER_CONNECT_WAIT).size(), 1u);
  const std::uint64_t paired = FiredTimers(TIMER_PAIRED)[0].at, waited = FiredTimers(TIMER_CONNECT_WAIT)[0].at;
  // The timers form a chain: 1 s from the pairing to timer 7, then 25 s to timer 4. The second
  // wait is measured from the recorded firing of the first, and the upper limit allows one second
  // of slack.
  EXPECT_GE(paired, asked + 1000);
  EXPECT_GE(waited, paired + 25000);
  EXPECT_LT(waited, paired + 26000);
  // The new phone has joined the one paired from the start, as the answer to "qd1" reports.
  ASSERT_TRUE(PollUntil([] { return Bt().Links.PairedCount == 2; }));
  // Leaves out "pq" and the line that followed "DE".
  const auto after = LinesFrom(lines + 2);
  EXPECT_EQ(after, (std::vector<std::string>{"pp" + kFound, "qd1"}));

  // A pairing that fails: PP0, and timer 3 ends the notice after 3 s.
  module_.SetPairingSucceeds(false);
  SendModuleCommand("ppA1B2C3D4E5F6\r\n");
  ASSERT_TRUE(PollUntil([] { return Bt().Status.ListState == ListPairFailed; }));
  // The test drives the unit clock, so no unit time passes while PollUntil waits, and this is the
  // moment the failure was taken.
  const std::uint64_t failed = kernel::UnitMilliseconds();
  ASSERT_LT(AdvanceUntil([] { return Bt().Status.ListState == ListIdle; }), 10000u);
  ASSERT_EQ(FiredTimers(TIMER_PAIR_FAILED).size(), 1u);
  EXPECT_GE(FiredTimers(TIMER_PAIR_FAILED)[0].at, failed + 3000);
}

// A whole call, with every microcontroller command accounted for. The expected list is built from
// the timers that really fired, since the number of hang-up repeats is not fixed.
TEST_F(PhoneTest, ACallStartedOnThePhoneIsAnsweredCountsItsNoticesAndGoesBackToIdleAfterTheHangUp) {
  ASSERT_NO_FATAL_FAILURE(StartPhone({.pairedPhone = true, .phonebookEntries = 12, .callDelayMs = 2000}));
  module_.SetLink(true, true);
  // The ready notice is waited for as well, so that its command falls before the baseline and not
  // among those of the call.
  ASSERT_TRUE(PollUntil([] { return Bt().Status.HfState == 1 && Bt().ReadyNoticeSent == 1; }));
  const std::size_t commands = CommandCount();
  module_.StartCall("0301234567");
  ASSERT_TRUE(PollUntil([] { return std::string(Bt().Status.DialNumber) == "0301234567"; }));
  EXPECT_EQ(Bt().Status.CallState, CallOutgoing);
  const std::uint64_t dialled = kernel::UnitMilliseconds();
  ASSERT_LT(AdvanceUntil([] { return Bt().Status.CallState == CallActive; }), 10000u);
  EXPECT_GE(kernel::UnitMilliseconds(), dialled + 2000) << "the far end answers after the call delay";
  // Timers 10 and 13 come due together each second; either may be taken first.
  ASSERT_LT(AdvanceUntil([] { return Bt().Status.CallSeconds >= 3 && FiredTimers(TIMER_CALL_NOTICE).size() >= 3; }),
            10000u);
  // A timer counts as fired as it is taken, before it writes its notice: the hang-up waits until
  // the microcontroller has every notice, so that the hang-up's own commands come after them.
  const std::size_t noticesWritten = commands + 2 + FiredTimers(TIMER_CALL_NOTICE).size();
  // Two commands for the call going out and becoming active, and one per notice fired: with three
  // notices, five.
  ASSERT_TRUE(PollUntil([&] { return mcu_.Commands().size() >= noticesWritten; }))
      << "waited for " << noticesWritten - commands << " commands of the call; " << mcu_.Commands().size() - commands
      << " came";
  const std::uint64_t hungUp = kernel::UnitMilliseconds();
  module_.EndCall();
  ASSERT_TRUE(PollUntil([] { return Bt().Status.CallState == CallEnded; }));
  ASSERT_LT(AdvanceUntil([] { return Bt().Status.CallState == CallIdle; }), 10000u);
  const auto notices = FiredTimers(TIMER_CALL_NOTICE);
  const auto repeats = FiredTimers(TIMER_HANGUP_REPEAT);
  const auto idle = FiredTimers(TIMER_HANGUP_NOTICE);
  ASSERT_EQ(idle.size(), 1u);
  // The clock moves in steps, so a firing can be seen late but not early; hence a lower bound.
  EXPECT_GE(idle[0].at, hungUp + 2000);
  EXPECT_EQ(notices.size(), 3u) << "one each second of the call";
  // Repeats at 300, 600 and so on up to 1800 ms would make six within the 2 s; five leaves room
  // for the steps of the clock.
  EXPECT_GE(repeats.size(), 5u) << "every 300 ms until timer 8";
  for (const auto& repeat : repeats) EXPECT_LT(repeat.at, idle[0].at);
  // 0x01 for the outgoing call, 0x05 when it becomes active and again with each notice.
  std::vector<Bytes> expected = {{0x20, 0x01}, {0x20, 0x05}};
  expected.insert(expected.end(), notices.size(), Bytes{0x20, 0x05});
  // One hang-up command when the call ends, one for each repeat and one from timer 8. Six repeats
  // would give eight of them.
  expected.insert(expected.end(), 2 + repeats.size(), Bytes{0x20, 0x02});
  // Timer 8 writes its hang-up notice after the state went idle.
  ASSERT_TRUE(PollUntil([&] { return mcu_.Commands().size() >= commands + expected.size(); }));
  EXPECT_EQ(CommandsFrom(commands), expected);
  // Nothing repeats after the way back to idle.
  AdvanceUntil([] { return false; }, 1000);
  // The extra second is more than three repeat periods, so a repeat timer left armed would have
  // added commands.
  EXPECT_EQ(CommandsFrom(commands).size(), expected.size());
  EXPECT_EQ(Bt().Status.CallMinutes, 0);
  EXPECT_EQ(Bt().Links.CallClockArmed, 0u);
}

// The same wrap as in the timer tests, but with the tick coming from the armed window timer of a
// real call.
TEST_F(PhoneTest, TheCallClockOfAnActiveCallGoesFrom5959To0000) {
  ASSERT_NO_FATAL_FAILURE(StartPhone({.pairedPhone = true, .phonebookEntries = 12, .callDelayMs = 0}));
  module_.StartCall("112");
  module_.AnswerCall();
  // The time is set only after the call has armed its timers. With the clock standing still, no
  // tick can fall between the two assignments.
  ASSERT_TRUE(PollUntil([] { return Bt().Links.CallClockArmed == 1 && Bt().Links.CallNoticeArmed == 1; }));
  Bt().Status.CallMinutes = 59;
  Bt().Status.CallSeconds = 59;
  ASSERT_LT(AdvanceUntil([] { return !FiredTimers(TIMER_CALL_CLOCK).empty(); }), 2000u);
  EXPECT_EQ(Bt().Status.CallMinutes, 0);
  EXPECT_EQ(Bt().Status.CallSeconds, 0);
  EXPECT_EQ(Bt().CallTimeShown, 1u);
}

// Covers an incoming call from ringing to hang-up, with the order of lines and commands checked at
// the end. The clock is never advanced, so no timed notices or hang-up repeats mix into them.
TEST_F(PhoneTest, ACallInKeepsItsFirstCallerNameTheAnswerKeyRepeatsUntilFaAndTheAudioMovesBothWays) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  module_.SetLink(true, true);
  ASSERT_TRUE(PollUntil([] { return Bt().Status.HfState == 1 && Bt().ReadyNoticeSent == 1; }));
  // With the mirror box's three links up, the call notices go to it too.
  Bt().MirrorDisplayUp = 1;
  // All three flags are set by hand, as no mirror box takes part in the test.
  Bt().HidLinkUp = Bt().DataLinkUp = 1;
  const std::size_t lines = Lines().size(), commands = CommandCount();
  module_.Ring("0301234567", u"J\u00fcrgen");
  // The same number with another name: the caller name must stay, while the notices are sent a
  // second time.
  module_.Ring("0301234567", u"Someone");
  // Both rings' notices, to the microcontroller and to the mirror box, before the box goes.
  ASSERT_TRUE(PollUntil([&] { return CommandCount() >= commands + 2 && Lines().size() >= lines + 2; }));
  EXPECT_EQ(std::string(Bt().Status.CallerName, 12), sim::btmodule::Utf16Le(u"J\u00fcrgen"));
  EXPECT_EQ(Bt().Status.CallState, CallIncoming);
  // Cleared so that the later stages of the call add no mirror box lines to the list checked
  // below.
  Bt().MirrorDisplayUp = 0;
  // The answer key: "fa" on every frame until FA comes (each frame's poll awaited before the next).
  module_.SetSilent(true);
  for (std::size_t frame = 1; frame <= 3; ++frame) {
    SendMainFrame({{0x42, 0x02}});
    // Two mirror box lines, then one "fa" for each frame so far: after the second frame, lines +
    // 4.
    ASSERT_TRUE(PollUntil([&] { return Lines().size() >= lines + 2 + frame; })) << "no \"fa\" after frame " << frame;
  }
  // The module must answer again before the call is taken, or the FA that ends the repeating would
  // not come.
  module_.SetSilent(false);
  module_.AnswerCall();
  ASSERT_TRUE(PollUntil([] { return Bt().Status.CallState == CallActive; }));
  // The key is still held, but the call is active, so this frame must write no fourth "fa".
  SendMainFrame({{0x42, 0x02}});
  module_.MoveAudio();
  ASSERT_TRUE(PollUntil([] { return Bt().Status.CallState == CallOnPhone; }));
  module_.MoveAudio();
  ASSERT_TRUE(PollUntil([] { return Bt().Status.CallState == CallActive; }));
  module_.EndCall();
  ASSERT_TRUE(PollUntil([] { return Bt().Status.CallState == CallEnded; }));
  // The hex escape ends at the "n", which is no hex digit, so the byte is 0x01.
  const std::string mirror = "h#\x01ncall0";
  EXPECT_EQ(LinesFrom(lines), (std::vector<std::string>{mirror, mirror, "fa", "fa", "fa"}));
  // Two rings, three answer key frames, then active, audio on the phone, audio back and the
  // hang-up.
  EXPECT_EQ(CommandsFrom(commands), (std::vector<Bytes>{{0x20, 0x20},
                                                        {0x20, 0x20},
                                                        {0x20, 0x01},
                                                        {0x20, 0x01},
                                                        {0x20, 0x01},
                                                        {0x20, 0x05},
                                                        {0x20, 0x03},
                                                        {0x20, 0x04},
                                                        {0x20, 0x02}}));
}

// With the link down, the end of a call skips the 300 ms repeats and the 2 s wait and goes
// straight to idle.
TEST_F(PhoneTest, AHangUpWithTheLinkDownGoesIdleAtOnceAndTheHangUpKeyWithoutACallDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  const std::size_t lines = Lines().size(), commands = CommandCount();
  module_.StartCall("112");
  ASSERT_TRUE(PollUntil([] { return Bt().Status.CallState == CallOutgoing; }));
  module_.SetLink(true, false);
  ASSERT_TRUE(PollUntil([] { return Bt().Status.HfState == 0; }));
  // Put back by hand, so that the hang-up finds a call to end although the link is gone.
  Bt().Status.CallState = CallOutgoing;
  module_.EndCall();
  // Both are awaited, since the idle state may be seen before the last command has arrived.
  ASSERT_TRUE(PollUntil([&] { return CommandCount() >= commands + 3 && Bt().Status.CallState == CallIdle; }));
  EXPECT_EQ(win::WindowTimerPeriod(Window(), TIMER_HANGUP_REPEAT), std::nullopt);
  EXPECT_EQ(win::WindowTimerPeriod(Window(), TIMER_HANGUP_NOTICE), std::nullopt);
  // One hang-up command, where a call ended with the link up would repeat it.
  EXPECT_EQ(CommandsFrom(commands), (std::vector<Bytes>{{0x20, 0x01}, {0x20, 0xFE}, {0x20, 0x02}}));
  // The hang-up key with no call.
  Bt().Status.HfState = 1;
  // Byte 0x42 carries the phone keys: 0x01 hangs up, 0x02 answers.
  SendMainFrame({{0x42, 0x01}});
  // Written after the frame was taken, this marker lets the test prove an absence: a line caused
  // by the key would stand before it.
  SendModuleCommand("zz\r\n");
  ASSERT_TRUE(PollUntil([&] { return Lines().size() > lines; }));
  EXPECT_EQ(LinesFrom(lines), std::vector<std::string>{"zz"});
  EXPECT_EQ(CommandsFrom(commands).size(), 3u);
}

// Each "bs" makes the module report its count, which arms the page timer. The test repeats this to
// tell the first request from the later ones.
TEST_F(PhoneTest, ThePhonebookCountGivesItsPagesAndTheFirstPageIsAskedFor500msLater) {
  ASSERT_NO_FATAL_FAILURE(StartPhone({.pairedPhone = true, .phonebookEntries = 10, .callDelayMs = 0}));
  const std::size_t lines = Lines().size();
  SendModuleCommand("bs\r\n");
  ASSERT_TRUE(PollUntil([] { return Bt().Phonebook.PhonebookPages == 3; }));
  const std::uint64_t counted = kernel::UnitMilliseconds();
  // The index becomes 1 only once the page timer has fired, so this wait covers both the delay and
  // the request.
  ASSERT_LT(AdvanceUntil([] { return Bt().Phonebook.PhonebookPageIndex == 1; }), 5000u);
  ASSERT_EQ(FiredTimers(TIMER_PHONEBOOK_PAGE).size(), 1u);
  EXPECT_GE(FiredTimers(TIMER_PHONEBOOK_PAGE)[0].at, counted + 500);
  const PhonebookBuffers& pb = Bt().Phonebook;
  // A page fills five rows, the "5" that ends the "br" lines.
  EXPECT_EQ(pb.PbRowIndex, 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pb.PbFirstField[0])), "01705551000");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pb.PbShownText[0]), 8), sim::btmodule::Utf16Le(u"Anna"));
  // One bit per row, counted from bit 0: the third row is bit 2, or 0x04.
  EXPECT_EQ(pb.PbRowFlags, 0x04) << "the third entry has several numbers";
  EXPECT_EQ(pb.PhonebookPageDigit, 0);
  // The count again: the same page once more (the buffers emptied before it), then the search
  // result's.
  SendModuleCommand("bs\r\n");
  // The fifth line is "br025". The row index must come back to 5 as well, because the buffers are
  // emptied before the page is filled again.
  ASSERT_LT(AdvanceUntil([&] { return Lines().size() >= lines + 5 && Bt().Phonebook.PbRowIndex == 5; }), 5000u);
  EXPECT_EQ(pb.PhonebookPageIndex, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pb.PbShownText[0]), 8), sim::btmodule::Utf16Le(u"Anna"));
  Bt().Phonebook.PhonebookSource = 1;
  SendModuleCommand("bs\r\n");
  // Two more lines, "bs" and "br125", the latter with the source digit changed to 1.
  ASSERT_LT(AdvanceUntil([&] { return Lines().size() >= lines + 7; }), 5000u)
      << "lines " << ::testing::PrintToString(LinesFrom(lines)) << ", phonebook state " << int(pb.PhonebookState)
      << ", source " << int(pb.PhonebookSource) << ", page timers " << FiredTimers(TIMER_PHONEBOOK_PAGE).size();
  EXPECT_EQ(LinesFrom(lines), (std::vector<std::string>{"bs", "bq1", "br015", "bs", "br025", "bs", "br125"}));
}

TEST_F(PhoneTest, OnTheMusicSourceTheMusicLinkPlaysAndAsksForTheTrackThreeSecondsAfterMc1) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  // The source is set before the link comes up, as it decides whether the play timer is armed.
  SendMainFrame({{0x19, SOURCE_BT_MUSIC}});
  const std::size_t lines = Lines().size();
  module_.SetLink(false, true);
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 1; }));
  const std::uint64_t up = kernel::UnitMilliseconds();
  ASSERT_LT(AdvanceUntil([] { return Bt().MusicPlayState == 1 && Bt().Music.ProfileVersion == 104; }), 10000u);
  auto after = LinesFrom(lines);
  // The play command and the track query both fall due 3 s after the link came up, so their order
  // is not fixed; sorting removes it from the comparison.
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, (std::vector<std::string>{"mp", "mt"}));
  ASSERT_EQ(FiredTimers(TIMER_AUTO_PLAY).size(), 1u);
  EXPECT_GE(FiredTimers(TIMER_AUTO_PLAY)[0].at, up + 3000);
}

TEST_F(PhoneTest, ThePlayKeyAlternatesPauseAndPlayWhileMusicPlays) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  module_.SetLink(false, true);
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 1; }));
  const std::size_t lines = Lines().size();
  // State 1 is playing and 2 is paused. Four presses show that the alternation continues beyond
  // the first pair.
  const std::uint8_t states[] = {1, 2, 1, 2};
  for (const std::uint8_t state : states) {
    // Byte 0x43 carries the music keys, with 3 as the play key.
    SendMainFrame({{0x43, 3}});
    ASSERT_TRUE(PollUntil([state] { return Bt().MusicPlayState == state; })) << int{state};
    // The busy flag has to clear before the next press, and the clock must be moved for that to
    // happen.
    ASSERT_LT(AdvanceUntil([] { return Bt().MusicKeyBusy == 0; }), 2000u);
  }
  std::vector<std::string> keys;
  // The track query of the new link may fall between the key lines, so only play and pause are
  // compared.
  for (const std::string& line : LinesFrom(lines)) {
    if (line == "mp" || line == "mu") keys.push_back(line);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"mp", "mu", "mp", "mu"}));
}

// Three stages: the poll drops the music link at once, a later drop waits for timer 35, and the
// same timer in the music view sends nothing.
TEST_F(PhoneTest, WithTheMirrorBoxAsSourceThePollDropsTheMusicLinkOnceAndTimer35OnlyOutsideTheMusicView) {
  ASSERT_NO_FATAL_FAILURE(StartPhone());
  // The hands-free link is up, so timer 31 reconnects nothing.
  module_.SetLink(true, true);
  module_.SetLink(false, true);
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 1 && Bt().Status.HfState == 1; }));
  // The lines of the music link, without the track query of timer 46.
  const auto musicLines = [this](std::size_t from) {
    std::vector<std::string> lines;
    for (const std::string& line : LinesFrom(from)) {
      if (line != "mt") lines.push_back(line);
    }
    return lines;
  };
  std::size_t lines = Lines().size();
  SendMainFrame({{0x19, SOURCE_MIRROR_BOX}});
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 0; }));
  // The link is already down, so the same frame again must not produce a second "mc0".
  SendMainFrame({{0x19, SOURCE_MIRROR_BOX}});
  EXPECT_EQ(musicLines(lines), std::vector<std::string>{"mc0"});
  EXPECT_EQ(Bt().MusicReconnect, 1u);

  // The module does not answer: the link stays up, and timer 35 drops it after 8 s.
  module_.SetLink(false, true);
  ASSERT_TRUE(PollUntil([] { return Bt().MusicLinkState == 1; }));
  module_.SetSilent(true);
  lines = Lines().size();
  SendMainFrame({{0x19, SOURCE_MIRROR_BOX}});
  // This time the poll arms the timer instead of writing "mc0" at once.
  ASSERT_TRUE(PollUntil([] { return Bt().MusicDropArmed == 1; }));
  const std::uint64_t armed = kernel::UnitMilliseconds();
  ASSERT_LT(AdvanceUntil([&] { return !musicLines(lines).empty(); }), 10000u);
  // Measured from the moment the timer was seen armed, with the clock standing still until then.
  EXPECT_GE(kernel::UnitMilliseconds(), armed + 8000);
  EXPECT_EQ(musicLines(lines), std::vector<std::string>{"mc0"});
  // In the music view it sends nothing.
  lines = Lines().size();
  // The silent module never confirmed the "mc0", so the link still counts as up and the frame can
  // arm the timer again.
  SendMainFrame({{0x19, SOURCE_MIRROR_BOX}});
  ASSERT_TRUE(PollUntil([] { return Bt().MusicDropArmed == 1; }));
  // Changed after the arming, so it is the view at the time of firing that decides.
  Bt().MainView = MusicView;
  ASSERT_LT(AdvanceUntil([] { return Bt().MusicDropArmed == 0; }), 10000u);
  // The armed flag clears whether or not a line is written. The marker, sent last, shows that no
  // "mc0" came before it.
  SendModuleCommand("zz\r\n");
  ASSERT_TRUE(PollUntil([&] { return Lines().size() > lines; }));
  EXPECT_EQ(musicLines(lines), std::vector<std::string>{"zz"});
}

}  // namespace
}  // namespace bluetooth
