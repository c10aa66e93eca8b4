// A program maps the launcher's image map at the address of its start argument, and binds nothing
// to an address where no image map lies.
#include "framework/image_map_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/debug_out.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"

namespace {

// The debug sink below is a lambda that captures nothing, so the lines it collects are kept in
// this static vector. They outlive a test, which is why SetUp clears them.
std::vector<std::u16string>& Lines() {
  static std::vector<std::u16string> lines;
  return lines;
}

class ImageMapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    Lines().clear();
    SetDebugOutSink([](std::u16string_view line) { Lines().emplace_back(line); });
  }
  void TearDown() override { SetDebugOutSink(nullptr); }
  kernel::ScopedTestUnit unit_;
};

TEST_F(ImageMapViewTest, TheMapIsMappedOnlyAtTheAddressOfTheStartArgument) {
  // No section exists yet, so the call gives 0 and reports one line.
  EXPECT_EQ(MapImageMap(0x10000000), 0);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], u"MapImageMap --no image map VRN_IMGMAPFILE\r\n");

  const kernel::Handle section = kernel::CreateSection(IMAGE_MAP_NAME, 1 << 20);
  ASSERT_NE(section, kernel::kNoHandle);
  auto* view = static_cast<std::uint8_t*>(kernel::MapSection(section));
  ASSERT_NE(view, nullptr);
  // MapImageMap takes a 32-bit address, so the pointer is narrowed before it is passed.
  const auto address = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(view));
  view[100] = 0x5A;
  EXPECT_EQ(MapImageMap(address), 1);
  EXPECT_EQ(view[100], 0x5A);
  // This address lies inside the 1 MiB view, yet only the view's start is accepted. The successful
  // call and this one add just one line between them.
  EXPECT_EQ(MapImageMap(address + 4096), 0) << "another address";
  EXPECT_EQ(Lines().size(), 2u);
  kernel::UnmapSection(view);
}

}  // namespace
