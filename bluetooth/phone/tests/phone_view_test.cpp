// The phone view as the main screen paints it: the start page, the search, pairing and connection
// notices, the call screens and the dial pad, with the texts each renders and where it draws them.
#include "bluetooth/tests/main_screen_fixture.h"

namespace bluetooth::testing {
namespace {

// Puts the shared state into one situation after another, paints, and checks which texts were
// rendered into which slots and which images were drawn where. Texts and images behave
// differently: texts are rendered when the set of textures changes and then kept, while images are
// drawn on each frame. Tests therefore paint twice where something appears a frame late, and set
// TextureSet to 0 where they need texts rendered again. Animations move on with the paints, so the
// number of Paint calls before a check is part of it.
class PhoneViewTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    Bt().Status.McuBytes[19] = 0xFF;
    SetUtf16(Bt().Status.PhoneName, u"Pixel_7");
  }
  // The place of the call picture. Pictures of the other call states are expected at this same
  // place, whichever flash or icon they come from.
  static const SkinFlash& X7() { return Skin().Flashes[7]; }
  // The underscore of the stored name Pixel_7 is shown as a space.
  std::u16string Title() const { return Text(37) + u"Pixel 7"; }
};

TEST_F(PhoneViewTest, TheStartPageComesOnTheSecondFrameAfterTheLinkWentDownAndTheHeaderIsDrawnAgain) {
  const BtSkin& skin = Skin();
  Bt().Status.HfState = 1;
  PaintLater();
  Paint();
  EXPECT_EQ(DrawnIcon(skin.Icons[1]), 0u) << "the saved header is restored";
  // A selection left over from a list, to show that losing the link clears it.
  Bt().Pages.SelectedRow = 27;
  Bt().Status.HfState = 0;
  Paint();
  EXPECT_EQ(DrawnIcon(skin.Icons[1]), 1u) << "the header drawn again";
  EXPECT_EQ(Bt().Pages.SelectedRow, 0u);
  EXPECT_EQ(DrawnIcon(skin.Icons[8]), 0u) << "no start page on the first frame";
  Paint();
  EXPECT_EQ(Bt().Views.TextureSet, 14u);
  EXPECT_EQ(TextOf(1), Text(3));
  // Slots 8 to 11 take texts 32 to 35.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(TextOf(8 + i), Text(32 + i));
  EXPECT_EQ(DrawnIcon(skin.Icons[8]), 1u);
  // The search key's image, but at the place of the next entry: on the start page the key moves
  // into the box.
  EXPECT_EQ(Drawn(skin.Buttons1[23].Name, skin.Buttons1[24].x, skin.Buttons1[24].y), 1u) << "the key in the box";
  EXPECT_EQ(SlotDraws(9).at(0).mode, 2);
  EXPECT_EQ(DrawnFlash(skin.Flashes[10], 1), 0u);
  EXPECT_EQ(Drawn(skin.Flashes[10].Name[1], skin.Buttons1[4].x, skin.Buttons1[4].y), 0u) << "no view: no profile tab";
  Bt().Status.ViewCode = 1;
  Paint();
  EXPECT_EQ(Drawn(skin.Flashes[10].Name[1], skin.Buttons1[4].x, skin.Buttons1[4].y), 1u);
  EXPECT_TRUE(Rendered().empty()) << "the texts stay";
}

TEST_F(PhoneViewTest, TheSearchNoticeAnimatesItsBusyFramesAndWraps) {
  const BtSkin& skin = Skin();
  Bt().Status.ListState = ListSearching;
  PaintFirst();
  EXPECT_EQ(TextOf(15), Text(23));
  EXPECT_EQ(TextOf(16), Text(24));
  EXPECT_EQ(TextOf(1), Text(10));
  EXPECT_EQ(DrawnIcon(skin.Icons[21]), 0u) << "a first paint draws no notice";
  // An open popup has to give way to the notice, which closes it.
  Bt().Pages.MenuPopup = 1;
  Paint();
  EXPECT_EQ(Bt().Pages.MenuPopup, 0u);
  EXPECT_EQ(DrawnIcon(skin.Icons[21]), 1u);
  EXPECT_EQ(SlotDraws(16).size(), 1u);
  // The last of 16 busy frames, six images to a flash from Flashes[4] on: 15 = 2 * 6 + 3 is image
  // 3 of Flashes[6]. The count then wraps to 0, which is image 0 of Flashes[4].
  Bt().Pages.BusyFrame = 15;
  // Cleared so that the check below proves the paint itself asks for the next frame.
  Bt().RedrawFlag = 0;
  Paint();
  EXPECT_EQ(DrawnFlash(skin.Flashes[6], 3), 1u);
  EXPECT_EQ(Bt().Pages.BusyFrame, 0u);
  EXPECT_EQ(Bt().RedrawFlag, 1u);
  Paint();
  EXPECT_EQ(DrawnFlash(skin.Flashes[4], 0), 1u);
  EXPECT_TRUE(Rendered().empty()) << "the notice's texts are rendered once";
}

TEST_F(PhoneViewTest, ThePairingNoticesAndTheFittedTextsByLanguage) {
  const BtSkin& skin = Skin();
  const struct {
    std::uint8_t list;
    int language;
    int text;
    int height;  // of slot 15, FontSize 24
    bool busy;
  } cases[] = {
      {ListPairing, 0, 18, 33, true},   {ListPaired, 0, 19, 33, false},    {ListPaired, 5, 19, 32, false},
      {ListPaired, 9, 19, 26, false},   {ListPairFailed, 0, 20, 33, false}, {ListPairFailed, 9, 20, 26, false},
      {ListPairFailed, 5, 20, 33, false},
  };
  // The heights in the table hold for this font size alone, so a changed sample skin stops the
  // test here.
  ASSERT_EQ(skin.Texts[14].FontSize, 24);
  PaintFirst();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "list state " << int{c.list} << ", language " << c.language);
    UseLanguage(c.language);
    Bt().Status.ListState = c.list;
    // The language changes between cases, so the texts must be rendered anew even where the list
    // state would keep them.
    Bt().Views.TextureSet = 0;
    Paint();
    EXPECT_EQ(TextOf(15), Text(c.text));
    const auto made = std::find_if(Rendered().begin(), Rendered().end(), [](const RenderedText& t) { return t.slot == 15; });
    ASSERT_NE(made, Rendered().end());
    EXPECT_EQ(made->height, c.height);
    // A failed pairing has a title of its own; the other notices show the phone's name.
    EXPECT_EQ(TextOf(1), c.list == ListPairFailed ? Text(7) : Title());
    EXPECT_EQ(DrawnIcon(skin.Icons[21]), 1u);
    // The sum over the first seven busy frames is 1 whichever of them is showing, so the test does
    // not depend on the frame reached. With a finished pairing none may be drawn.
    EXPECT_EQ(Drawn(skin.Flashes[4].Name[0]) + Drawn(skin.Flashes[4].Name[1]) + Drawn(skin.Flashes[4].Name[2]) +
                  Drawn(skin.Flashes[4].Name[3]) + Drawn(skin.Flashes[4].Name[4]) + Drawn(skin.Flashes[4].Name[5]) +
                  Drawn(skin.Flashes[5].Name[0]),
              c.busy ? 1u : 0u);
  }
}

TEST_F(PhoneViewTest, TheConnectAndDisconnectNoticesWithAndWithoutTheList) {
  const BtSkin& skin = Skin();
  const struct {
    std::uint8_t hf, wait;
    std::uint32_t set;
    int notice;
    bool box;
  } cases[] = {
      {2, 1, 10, 21, true},  // the paired list, link down
      {2, 3, 11, 22, true},
      {3, 3, 12, 22, true},  // the paired list, link up
      {1, 1, 17, 21, true},  // the dial page
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "HfState " << int{c.hf} << ", ConnectWait " << int{c.wait});
    Bt().Status.HfState = c.hf;
    Bt().Status.ConnectWait = c.wait;
    Bt().Pages.MenuPopup = 1;
    PaintLater();
    EXPECT_EQ(Bt().Views.TextureSet, c.set);
    EXPECT_EQ(Bt().Pages.MenuPopup, 0u);
    EXPECT_EQ(DrawnIcon(skin.Icons[21]), c.box ? 1u : 0u);
    // The notice asks for another frame by itself, which keeps its animation going without a
    // touch.
    EXPECT_EQ(Bt().RedrawFlag, 1u);
    // The notice's texts were already rendered by the paints before; this brings them back so that
    // they can be read.
    Bt().Views.TextureSet = 0;
    Paint();
    EXPECT_EQ(TextOf(15), Text(c.notice));
    // Connecting (text 21) shows the phone's name as title, disconnecting (text 22) a fixed one.
    EXPECT_EQ(TextOf(1), c.notice == 21 ? Title() : Text(12));
  }
}

TEST_F(PhoneViewTest, TheCallAnimationsStepAndImageZeroComesLast) {
  const BtSkin& skin = Skin();
  Bt().Status.HfState = 1;
  Bt().Status.CallState = CallOutgoing;
  PaintLater();
  // A fixed start makes the order certain: the first paint from 0 already shows image 1, and image
  // 0 comes round on the sixth.
  Bt().Pages.CallAnimFrame = 0;
  std::vector<int> frames;
  for (int i = 0; i < 6; ++i) {
    Paint();
    for (int image = 0; image < 6; ++image) {
      // An image counts only when it was drawn exactly once at the call picture's place.
      if (Drawn(skin.Flashes[7].Name[image], X7().x, X7().y) == 1) frames.push_back(image);
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 0}));
  EXPECT_EQ(TextOf(3), Text(25));
  Bt().Status.CallState = CallIncoming;
  Paint();
  // The count runs on across the change of call state: after image 0 comes image 1, now of the
  // incoming call's flash.
  EXPECT_EQ(Drawn(skin.Flashes[8].Name[1], X7().x, X7().y), 1u);
  EXPECT_EQ(Drawn(skin.Flashes[9].Name[2], skin.S2Buttons1[17].x, skin.S2Buttons1[17].y), 1u) << "answer";
  EXPECT_EQ(TextOf(3), Text(26));
}

TEST_F(PhoneViewTest, TheCallScreensShowTheirStatusLinesAndImages) {
  const BtSkin& skin = Skin();
  Bt().Status.HfState = 1;
  SetUtf16(Bt().Status.CallerName, u"J\u00fcrgen");
  SetAscii(Bt().Status.DialNumber, "0301234");
  Bt().Status.CallMinutes = 3;
  Bt().Status.CallSeconds = 7;
  Bt().Status.CallState = CallActive;
  PaintLater();
  EXPECT_EQ(TextOf(2), u"J\u00fcrgen");
  // Minutes and seconds are filled up to two digits, so 3 and 7 give 03 : 07.
  EXPECT_EQ(TextOf(3), Text(29) + u"03 : 07");
  EXPECT_EQ(Drawn(skin.Flashes[9].Name[4], X7().x, X7().y), 1u);
  EXPECT_EQ(DrawnIcon(skin.Icons[6]), 1u);
  EXPECT_EQ(Drawn(skin.Flags[4].Name0, skin.S2Buttons1[12].x, skin.S2Buttons1[12].y), 1u) << "keypad key";
  EXPECT_EQ(Bt().Views.CallWasActive, 1u);
  Bt().Status.CallState = CallEnded;
  // Digits left in the dial buffer, to show that the end of a call empties it.
  std::memcpy(Bt().Pages.DialBuffer, "12", 2);
  Bt().Pages.DialLength = 2;
  Paint();
  EXPECT_EQ(TextOf(3), Text(30) + u"03 : 07");
  EXPECT_EQ(Drawn(skin.Icons[12].Name, X7().x, X7().y), 1u);
  EXPECT_EQ(Bt().Pages.DialLength, 0);
  // CallWasActive separates two endings: a call that was active shows its duration, and one that
  // never was shows text 28 and another picture without a time.
  Bt().Views.CallWasActive = 0;
  Paint();
  EXPECT_EQ(TextOf(3), Text(28));
  EXPECT_EQ(Drawn(skin.Flashes[9].Name[5], X7().x, X7().y), 1u);
  Bt().Status.CallState = CallOnPhone;
  Paint();
  EXPECT_EQ(TextOf(3), Text(27));
  const auto status = SlotDraws(3);
  ASSERT_EQ(status.size(), 1u);
  // This state has no name line, so the status line moves up into its place.
  EXPECT_EQ(status[0].rect.top, X7().y + 30) << "in the name line's place";
  EXPECT_TRUE(SlotDraws(2).empty());
}

TEST_F(PhoneViewTest, AnEmptyCallerNameShowsTheNumberAndWithNeitherNoNameLineIsDrawn) {
  Bt().Status.HfState = 1;
  Bt().Status.CallState = CallIncoming;
  SetAscii(Bt().Status.DialNumber, "+49301234567");
  PaintLater();
  EXPECT_EQ(TextOf(2), u"+49301234567");
  EXPECT_EQ(SlotDraws(2).size(), 1u);
  std::memset(Bt().Status.DialNumber, 0, sizeof Bt().Status.DialNumber);
  Paint();
  // Slot 2 may still be rendered with an empty text; what counts is that no caller text is made
  // and that the slot is not drawn.
  EXPECT_FALSE(std::any_of(Rendered().begin(), Rendered().end(),
                           [](const RenderedText& t) { return t.slot == 2 && !t.text.empty(); }));
  EXPECT_TRUE(SlotDraws(2).empty());
  EXPECT_EQ(SlotDraws(3).size(), 1u) << "the status line is drawn";
}

TEST_F(PhoneViewTest, TheDialPadShowsTheLastEighteenDigitsAndItsPressedKeys) {
  const BtSkin& skin = Skin();
  Bt().Status.HfState = 1;
  PaintFirst();
  EXPECT_EQ(TextOf(1), Title());
  const std::string digits = "1234567890123456789012345";
  std::memcpy(Bt().Pages.DialBuffer, digits.data(), digits.size());
  Bt().Pages.DialLength = static_cast<std::uint8_t>(digits.size());
  // 9 is the id of the pad's first key and 4 the position of key 4, so this is id 13, or
  // Buttons1[12]. Its pressed image takes the place of the normal one.
  Bt().Pages.HighlightButton = 9 + 4;  // key 4
  Bt().PenIsDown = 1;
  Paint();
  // 25 digits less the first seven, so the line starts with the eighth digit, 8.
  EXPECT_EQ(TextOf(4), u"890123456789012345");
  EXPECT_EQ(SlotDraws(4).size(), 1u);
  EXPECT_EQ(Drawn(skin.Flashes[1].Name[4], skin.Buttons1[12].x, skin.Buttons1[12].y), 1u);
  EXPECT_EQ(DrawnIcon(skin.Buttons1[12]), 0u);
  EXPECT_EQ(DrawnIcon(skin.Buttons1[7]), 1u) << "the dial tab";
  Bt().Pages.HighlightButton = 20;  // the call key
  Paint();
  EXPECT_EQ(Drawn(skin.Icons[7].Name, skin.Buttons1[19].x, skin.Buttons1[19].y), 1u);
  // With the pen up the paint drops the highlight itself, so a key cannot stay pressed on the
  // screen.
  Bt().PenIsDown = 0;
  Paint();
  EXPECT_EQ(Bt().Pages.HighlightButton, 0u) << "cleared with the pen up";
}

TEST_F(PhoneViewTest, TheDtmfKeypadShowsTheLastFourteenAndThePressedImagesOfItsKeys) {
  const BtSkin& skin = Skin();
  Bt().Status.HfState = 1;
  Bt().Status.CallState = CallActive;
  PaintLater();
  Bt().Views.InCallKeypad = 1;
  // 19 tones, of which the last 14 are shown, so the line starts at the sixth, 6.
  const std::string tones = "1234567890*#1234567";
  std::memcpy(Bt().Pages.DtmfBuffer, tones.data(), tones.size());
  Bt().Pages.DtmfLength = static_cast<std::uint32_t>(tones.size());
  Bt().PenIsDown = 1;
  const struct {
    std::uint32_t highlight;
    int flash, image;
  } cases[] = {{14, 3, 0}, {8, 1, 4}};  // key 9 shows dial key 12's look, key 3 dial key 4's
  for (const auto& c : cases) {
    Bt().Pages.HighlightButton = c.highlight;
    Paint();
    EXPECT_EQ(TextOf(4), u"67890*#1234567");
    // The highlight is an id, and the in-call entries start at id 5.
    const SkinIcon& key = skin.S2Buttons1[c.highlight - 5];
    EXPECT_EQ(Drawn(skin.Flashes[c.flash].Name[c.image], key.x, key.y), 1u) << c.highlight;
    EXPECT_EQ(DrawnIcon(key), 0u);
    EXPECT_EQ(DrawnIcon(skin.Icons[5]), 1u);
  }
}

}  // namespace
}  // namespace bluetooth::testing
