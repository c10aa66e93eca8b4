// The music view painted on the sample skin: the player's scrolling lines, time bar and keys, the
// animation option with its idle hiding, the title swipe, the paired list and the start page.
#include "bluetooth/tests/touch_fixture.h"

namespace bluetooth::testing {
namespace {

// Every test starts on the player page with a linked device. The helpers count draws of a given
// image at exactly one place, so a wrong image and a missing one both give 0.
class MusicViewTest : public TouchTest {
 protected:
  void SetUp() override {
    TouchTest::SetUp();
    Bt().Status.McuBytes[19] = 0xFF;
    Bt().MainView = MusicView;
    Bt().MusicLinkState = 1;
    // 103 is the lowest version at which the repeat and shuffle keys appear, so tests that don't
    // change it get the full player.
    Bt().Music.ProfileVersion = 103;
    SetUtf16(Bt().Music.DeviceName, u"Pixel");
  }
  template <std::size_t N>
  static void SetField(std::uint8_t (&field)[N], std::u16string_view text) {
    // The music fields are byte arrays. The cast keeps N in the type, so SetUtf16 still receives
    // an array of the field's real size.
    SetUtf16(reinterpret_cast<char(&)[N]>(field), text);
  }
  static void Progress(std::uint32_t position, std::uint32_t length) {
    Bt().Music.ProgressValid = 1;
    Bt().Music.PlayPosition = position;
    Bt().Music.TrackLength = length;
  }
  // The knob of the time bar at w pixels.
  std::size_t KnobAt(int w) const {
    const SkinIcon& knob = Skin().Icons[38];
    return Drawn(knob.Name, Skin().S4Icons[3].x + w, knob.y);
  }
  std::size_t Key(std::size_t i) const { return DrawnIcon(Skin().S4Buttons1[i]); }
  std::size_t KeyLook(std::size_t flash, int image, std::size_t i) const {
    return Drawn(Skin().S4Flashes[flash].Name[image], Skin().S4Buttons1[i].x, Skin().S4Buttons1[i].y);
  }
};

// The same line is painted with both lengths, since a title that just fits must not be rendered
// again while one a character longer must move.
TEST_F(MusicViewTest, ATitleOf27CharactersStaysAndOneOf28ScrollsAfterItsRest) {
  const std::u16string title27(27, u'a');
  SetField(Bt().Music.Title, title27);
  PaintLater();
  EXPECT_EQ(TextOf(4), title27);
  for (int i = 0; i < 20; ++i) {
    Paint();
    EXPECT_FALSE(RenderedInto(4)) << "a line that fits is rendered once";
  }
  const std::u16string title28 = u"0123456789abcdefghijklmnopqr";
  SetField(Bt().Music.Title, title28);
  // Clearing the flag has the music texts built again, so frame 0 below is the first frame of the
  // new title's rest.
  Bt().Views.MusicTextsBuilt = 0;
  std::vector<std::u16string> shown;
  for (int frame = 0; frame < 20; ++frame) {
    Paint();
    shown.push_back(TextOf(4));
  }
  const std::u16string window = title28.substr(0, 27);  // 20 + 0.35 x 21 narrow units
  // Frames 0-12 rest at offset 0, then the window moves on a character every three frames. At
  // offset 2 only 28 - 2 = 26 characters are left, so the line gets shorter and does not wrap
  // round.
  for (int frame = 0; frame < 13; ++frame) EXPECT_EQ(shown[frame], window) << frame;
  for (int frame = 13; frame < 16; ++frame) EXPECT_EQ(shown[frame], title28.substr(1, 27)) << frame;
  EXPECT_EQ(shown[16], title28.substr(2, 26));
}

TEST_F(MusicViewTest, AnEmptyArtistAndOneBeginningWithAngleShowTheUnknownText) {
  SetField(Bt().Music.Title, u"Song");
  for (const std::u16string_view artist : {std::u16string_view{}, std::u16string_view{u"<unknown>"}}) {
    SetField(Bt().Music.Artist, artist);
    // Without this reset the second artist would be painted with the texture set of the first
    // still in force, and the check would not show a fresh rendering.
    Bt().Views.TextureSet = 0;
    PaintLater();
    EXPECT_EQ(TextOf(2), Text(63));
    EXPECT_EQ(TextOf(3), Text(64)) << "the empty album";
    EXPECT_EQ(TextOf(4), u"Song");
  }
}

// The bar is 453 pixels long: 90000 of 180000 gives 226.5, cut to 226. A position past the end
// holds the knob at 453 while its text still tells the real 200 s as 03:20, and a length of 0
// leaves the knob at 0.
TEST_F(MusicViewTest, TheTimeBarFollowsThePositionAndTheTimesAreItsTexts) {
  const struct {
    std::uint32_t position, length;
    int w;
    std::u16string_view positionText, lengthText;
  } cases[] = {{90000, 180000, 226, u"01:30", u"03:00"},
               {200000, 180000, 453, u"03:20", u"03:00"},
               {5000, 0, 0, u"00:05", u"00:00"}};
  for (const auto& c : cases) {
    Progress(c.position, c.length);
    Bt().Views.TextureSet = 0;
    PaintLater();
    EXPECT_EQ(KnobAt(c.w), 1u) << c.position << " of " << c.length;
    EXPECT_EQ(TextOf(15), c.positionText);
    EXPECT_EQ(TextOf(16), c.lengthText);
    Paint();
    EXPECT_FALSE(RenderedInto(15)) << "unchanged times are not rendered again";
  }
}

// Both conditions must hold: the second case fails on the version alone, the third on the status
// bit alone. The modes choose the look, so repeat mode 2 is image 2 on key 10 and shuffle mode 1
// is image 1 on key 11.
TEST_F(MusicViewTest, RepeatAndShuffleKeysNeedStatusBitFourAndVersion103) {
  const struct {
    std::uint8_t status;
    std::uint32_t version;
    bool keys;
  } cases[] = {{0x10, 103, true}, {0x10, 102, false}, {0x00, 104, false}};
  Bt().Music.ShuffleMode = 1;
  Bt().Music.RepeatMode = 2;
  for (const auto& c : cases) {
    Bt().Music.StatusByte = c.status;
    Bt().Music.ProfileVersion = c.version;
    PaintLater();
    EXPECT_EQ(KeyLook(7, 2, 10), c.keys ? 1u : 0u) << int(c.status) << " " << c.version;
    EXPECT_EQ(KeyLook(8, 1, 11), c.keys ? 1u : 0u);
  }
}

TEST_F(MusicViewTest, ThePlayKeyShowsTheImageOfByte23AndNoneOutsideOneToSix) {
  for (const std::uint8_t value : {0, 1, 6, 7}) {
    Bt().Status.McuBytes[23] = value;
    PaintLater();
    const bool drawn = value >= 1 && value <= 6;
    // Values count from 1 and images from 0, so 6 asks for image 5. The ternary keeps the index
    // inside the table for 0 and 7, where no draw is expected.
    EXPECT_EQ(KeyLook(5, drawn ? value - 1 : 0, 1), drawn ? 1u : 0u) << int(value);
    // Bit 0 of this byte moves the key from the looks of flash 5 to those of flash 6, with the
    // same image number. It is cleared again at the end of the round so that the next value starts
    // unlit.
    Bt().Status.McuBytes[8] = 0x01;
    Paint();
    EXPECT_EQ(KeyLook(6, drawn ? value - 1 : 0, 1), drawn ? 1u : 0u) << "lit, " << int(value);
    Bt().Status.McuBytes[8] = 0;
  }
}

TEST_F(MusicViewTest, TheAnimationPaintsEveryFrameAndIdleHidesThePanelAndThreeKeys) {
  Bt().Config.FlagWord |= 0x80000000u;
  PaintLater();
  const SkinFlash& place = Skin().S4Flashes[3];
  std::vector<std::u16string> images;
  for (int frame = 0; frame < 6; ++frame) {
    // Cleared before each paint, so the 1 found afterwards proves that this very frame asked for
    // the next one.
    Bt().RedrawFlag = 0;
    Paint();
    EXPECT_EQ(Bt().RedrawFlag, 1u);
    // The animation's image name changes, so its draw is found by place and flag, and the name is
    // collected for the comparison.
    const auto it = std::find_if(draws_.begin(), draws_.end(),
                                 [&](const ScreenDraw& d) { return d.x == place.x && d.y == place.y && d.flag == 1; });
    ASSERT_NE(it, draws_.end());
    images.push_back(it->image);
  }
  EXPECT_NE(images[0], images[2]) << "a new image every second frame";
  EXPECT_EQ(DrawnIcon(Skin().S4Icons[1]), 1u);
  for (std::size_t i = 6; i <= 8; ++i) EXPECT_EQ(Key(i), 1u);
  // Just over 15 s without a touch is enough to go idle. Key 4 is checked as well, to show that
  // the other keys stay.
  kernel::AdvanceClock(15001);
  Paint();
  EXPECT_EQ(Bt().Pages.MusicIdle, 1u);
  EXPECT_EQ(DrawnIcon(Skin().S4Icons[1]), 0u);
  for (std::size_t i = 6; i <= 8; ++i) EXPECT_EQ(Key(i), 0u) << i;
  EXPECT_EQ(Key(4), 1u);
  const SkinIcon& panel = Skin().S4Icons[1];
  Tap(PenPoint{panel.x + 5, panel.y + 5});
  Paint();
  EXPECT_EQ(Bt().Pages.MusicIdle, 0u) << "a touch in the music area starts the measure again";
  EXPECT_EQ(DrawnIcon(Skin().S4Icons[1]), 1u);
}

TEST_F(MusicViewTest, ASwipeOnTheTitleOfMoreThan20PixelsSkipsATrack) {
  Bt().MusicPlayState = 1;
  PaintLater();
  // Takes away the commands sent by the set-up and the first paint, so that each case below
  // compares only its own.
  NewCommands();
  const SkinIcon& panel = Skin().S4Icons[1];
  // The pen goes down 10 pixels above the panel's top edge, in the title strip; only there is the
  // swipe armed.
  const PenPoint from{panel.x + 200, panel.y - 10};
  const struct {
    int dx;
    std::vector<std::string> lines;
  } cases[] = {{-21, {"mf"}}, {21, {"mb"}}, {20, {}}, {-20, {}}};
  for (const auto& c : cases) {
    Down(from);
    EXPECT_EQ(Bt().Pages.TitleSwipeArmed, 1u);
    Up(PenPoint{from.x + c.dx, from.y});
    Paint();
    EXPECT_EQ(NewLines(), c.lines) << c.dx;
    // An acknowledgement goes out only with a skip. A movement of exactly 20 pixels either way
    // sends nothing at all, yet still disarms the swipe.
    EXPECT_EQ(NewCommands(), c.lines.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{ACK}) << c.dx;
    EXPECT_EQ(Bt().Pages.TitleSwipeArmed, 0u) << c.dx;
  }
}

TEST_F(MusicViewTest, ThePairedListOfSevenAtListTopTwoPutsTheThumbAtTheBottom) {
  Bt().MusicLinkState = 2;
  for (int i = 0; i < 7; ++i) SetUtf16(Bt().Links.PairedList[i].Name, u"Phone " + std::u16string(1, char16_t(u'A' + i)));
  Bt().Links.PairedListShown = 7;
  PaintFirst();
  // Seven entries in five rows allow a top of at most 7 - 5 = 2, which puts the thumb at its full
  // travel of 307 pixels.
  Bt().ListTop = 2;
  Paint();
  EXPECT_EQ(Bt().Views.TextureSet, 20u);
  // Slot 5 + i holds PairedList[i] even with the list top at 2, so the renamed entry 1 turns up in
  // slot 6 further down.
  EXPECT_EQ(TextOf(5), u"Phone A");
  EXPECT_EQ(Bt().Pages.SelectedRow, 26u);
  const SkinIcon& thumb = Skin().Icons[18];
  EXPECT_EQ(Drawn(thumb.Name, thumb.x, thumb.y + 307), 1u);
  SetUtf16(Bt().Links.PairedList[1].Name, u"Renamed");
  Paint();
  Paint();
  EXPECT_EQ(TextOf(6), u"Renamed") << "a changed name is rendered again";
}

TEST_F(MusicViewTest, TheStartPageHasItsTextsOnTheSecondFrame) {
  Bt().MusicLinkState = 0;
  PaintFirst();
  Paint();
  // The texts come later than the page itself, and a slot must not be drawn before it has been
  // rendered.
  EXPECT_FALSE(RenderedInto(8));
  EXPECT_TRUE(SlotDraws(8).empty());
  Paint();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TextOf(8 + i), Text(32 + i)) << i;
  EXPECT_EQ(DrawnIcon(Skin().Icons[8]), 1u);
  EXPECT_EQ(SlotDraws(8).size(), 1u);
}

}  // namespace
}  // namespace bluetooth::testing
