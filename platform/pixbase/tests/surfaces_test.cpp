/*
 * Exercises the drawing surfaces through the DD_ calls: showing the drawing buffer, keeping a
 * whole picture, keeping numbered rectangles and filling a rectangle. Tests paint patterns with
 * different seeds, so a pixel from the wrong picture or place is a mismatch. What the calls keep
 * lives beyond the test that made it, so the fixture releases it after each one. GuardedBuffer is
 * used where writes beyond the screen's pixels must be noticed.
 */
#include "platform/pixbase/surfaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pixbase/backup.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/tests/pack_fixture.h"
#include "platform/pixbase/tests/screen_patterns.h"

namespace {

using pixbase::kScreenHeight;
using pixbase::kScreenPixels;
using pixbase::kScreenWidth;
using pixbase_test::GuardedBuffer;
using pixbase_test::Paint;
using pixbase_test::Pattern;
using pixbase_test::ScreenNow;

class SurfacesTest : public ::testing::Test {
 protected:
  // Without this, a picture or backup kept by one test could answer the restore of the next.
  void TearDown() override { DD_ReleaseAllObjects(); }
};

TEST_F(SurfacesTest, BuffersAreScreenSizedAndKeepTheirAddress) {
  EXPECT_NE(DD_GetBufferAddr(), DD_GetGuiBuffer());
  uint16_t* drawing = DD_GetBufferAddr();
  drawing[kScreenPixels - 1] = 0x1234;  // the last pixel is inside the buffer (ASan checks)
  DD_ReleaseAllObjects();
  // A pointer taken before the release must still be the drawing buffer after it.
  EXPECT_EQ(DD_GetBufferAddr(), drawing);
}

TEST_F(SurfacesTest, ShowPutsTheDrawingBufferOnTheScreen) {
  const auto frame = Pattern(1);
  Paint(DD_GetBufferAddr(), frame);
  // Read before the release and the show, so that the check for one more proves that the two
  // together count as a single frame.
  uint32_t before = pixbase::ScreenFrameNumber();
  DD_ReleaseBuffer();
  DD_Show();
  EXPECT_EQ(ScreenNow(), frame);
  EXPECT_EQ(pixbase::ScreenFrameNumber(), before + 1);

  const auto next = Pattern(2);
  Paint(DD_GetBufferAddr(), next);
  DD_ReleaseBufferAndShow();
  EXPECT_EQ(ScreenNow(), next);
}

TEST_F(SurfacesTest, SavedScreenImageIsWhatWasOnTheScreen) {
  const auto shown = Pattern(3);
  Paint(DD_GetBufferAddr(), shown);
  DD_Show();
  // Null saves what the screen shows; a pointer, as in SavedBufferComesBackUnchanged, saves that
  // buffer instead.
  EXPECT_EQ(DD_SaveScreenImage(nullptr), 1);
  Paint(DD_GetBufferAddr(), Pattern(4));
  DD_Show();  // the screen changes after the save; the kept picture does not

  GuardedBuffer restored;
  EXPECT_EQ(DD_RestoreScreenImage(restored.data()), 1);
  EXPECT_EQ(restored.Screen(), shown);
  EXPECT_TRUE(restored.GuardIntact());
}

TEST_F(SurfacesTest, SavedBufferComesBackUnchanged) {
  const auto layer = Pattern(5);
  std::vector<uint16_t> buffer = layer;
  DD_SaveScreenImage(buffer.data());
  Paint(buffer.data(), Pattern(6));
  DD_RestoreScreenImage(buffer.data());
  EXPECT_EQ(buffer, layer);
}

TEST_F(SurfacesTest, RestoreWithNothingKeptLeavesTheBuffer) {
  // Something is saved first, so that the 0 from the restore comes from the release and not from a
  // store that was empty anyway.
  DD_SaveScreenImage(Pattern(7).data());
  DD_ReleaseAllObjects();
  std::vector<uint16_t> buffer = Pattern(8);
  EXPECT_EQ(DD_RestoreScreenImage(buffer.data()), 0);
  EXPECT_EQ(buffer, Pattern(8));
}

TEST_F(SurfacesTest, InitStateFollowsInitAndRelease) {
  DD_ReleaseAllObjects();
  EXPECT_EQ(DD_GetInitState(), 0);
  EXPECT_EQ(DD_Init(0x1001), 1);
  EXPECT_NE(DD_GetInitState(), 0);
  DD_ReleaseAllObjects();
  EXPECT_EQ(DD_GetInitState(), 0);
}

// PixRect is read in two ways in these tests: here right and bottom hold a width and a height, in
// BrushCase they are edges.
struct BackupCase {
  const char* name;
  PixRect area;  // x, y, width, height
  int number;
};

TEST_F(SurfacesTest, BackupRectanglesComeBackUnchanged) {
  const BackupCase cases[] = {
      {"top band", {0, 0, kScreenWidth, 85}, 0},
      {"inner block", {123, 45, 67, 89}, 1},
      {"one pixel", {799, 479, 1, 1}, 2},
      {"clipped at the bottom right", {700, 400, 500, 500}, 3},
      {"clipped at the top left", {-20, -30, 50, 60}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Pattern(9);
    GuardedBuffer buffer;
    Paint(buffer.data(), before);
    EXPECT_EQ(DD_SaveBackupImg(buffer.data(), c.area, c.number), 1);
    // Painting over the whole buffer lets the check tell restored pixels from those the draw must
    // leave alone.
    Paint(buffer.data(), Pattern(10));
    EXPECT_EQ(DD_DrawBackupImg(buffer.data(), c.number), 1);
    // Inside the area the saved pixels, outside it the pixels drawn since.
    const auto after = Pattern(10);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        // No clipping is needed here, because x and y never leave the screen. For {-20, -30, 50,
        // 60} the saved part is x and y from 0 to 29; for {700, 400, 500, 500} it is 700 to 799 by
        // 400 to 479.
        bool inside = x >= c.area.left && x < c.area.left + c.area.right && y >= c.area.top && y < c.area.top + c.area.bottom;
        size_t i = size_t(y) * kScreenWidth + x;
        ASSERT_EQ(buffer.At(x, y), inside ? before[i] : after[i]) << x << "," << y;
      }
    }
    EXPECT_TRUE(buffer.GuardIntact());
  }
}

// Both backups cover the same rectangle. If they shared one store, drawing number 0 would bring
// back the later 2 instead of 1.
TEST_F(SurfacesTest, BackupsAreKeptApart) {
  std::vector<uint16_t> buffer(kScreenPixels, 1);
  DD_SaveBackupImg(buffer.data(), {0, 0, 10, 10}, 0);
  std::fill(buffer.begin(), buffer.end(), 2);
  DD_SaveBackupImg(buffer.data(), {0, 0, 10, 10}, 1);
  std::fill(buffer.begin(), buffer.end(), 3);
  DD_DrawBackupImg(buffer.data(), 0);
  EXPECT_EQ(buffer[0], 1);
  DD_DrawBackupImg(buffer.data(), 1);
  EXPECT_EQ(buffer[0], 2);
}

TEST_F(SurfacesTest, BackupsThatKeepNothingDrawNothing) {
  std::vector<uint16_t> buffer = Pattern(11);
  // Backup numbers run from 0 to 3, so 4 and -1 are refused just outside each end.
  EXPECT_EQ(DD_SaveBackupImg(buffer.data(), {0, 0, 10, 10}, 4), 0);
  EXPECT_EQ(DD_SaveBackupImg(buffer.data(), {0, 0, 10, 10}, -1), 0);
  EXPECT_EQ(DD_SaveBackupImg(buffer.data(), {kScreenWidth, 0, 10, 10}, 2), 0);  // off the screen
  EXPECT_EQ(DD_SaveBackupImg(buffer.data(), {10, 10, 0, 5}, 3), 0);             // empty
  EXPECT_EQ(DD_DrawBackupImg(buffer.data(), 2), 0);
  EXPECT_EQ(DD_DrawBackupImg(buffer.data(), 3), 0);
  EXPECT_EQ(DD_DrawBackupImg(buffer.data(), 4), 0);
  // A good save comes first, so the draw after the release fails because the backup was dropped.
  DD_SaveBackupImg(buffer.data(), {0, 0, 10, 10}, 1);
  DD_ReleaseAllObjects();
  EXPECT_EQ(DD_DrawBackupImg(buffer.data(), 1), 0);
  EXPECT_EQ(buffer, Pattern(11));
}

// Cases that fill nothing expect 0, 0, 0, 0, a range that no pixel lies in.
struct BrushCase {
  const char* name;
  PixRect rect;  // left, top, right, bottom
  int left, top, right, bottom;  // the pixels expected filled, right and bottom outside
};

TEST_F(SurfacesTest, BrushFillsTheRectangleClipped) {
  const BrushCase cases[] = {
      {"whole screen", {0, 0, kScreenWidth, kScreenHeight}, 0, 0, kScreenWidth, kScreenHeight},
      {"inner", {10, 20, 30, 25}, 10, 20, 30, 25},
      {"over every edge", {-10, -10, 900, 600}, 0, 0, kScreenWidth, kScreenHeight},
      {"empty", {50, 50, 50, 60}, 0, 0, 0, 0},
      {"inverted", {60, 60, 50, 50}, 0, 0, 0, 0},
      {"off the screen", {kScreenWidth, 0, kScreenWidth + 5, 5}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedBuffer buffer(0x0001);
    DD_BrushRect(buffer.data(), c.rect, 0xF00D);
    // Mismatches are counted and checked once, so a wrong fill reports one failure and not one for
    // each pixel.
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        wrong += buffer.At(x, y) != (x >= c.left && x < c.right && y >= c.top && y < c.bottom ? 0xF00D : 0x0001);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(buffer.GuardIntact());
  }
}

}  // namespace
