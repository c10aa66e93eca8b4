/*
 * Checks named shared memory sections: their size, their address, and how long they last. A
 * process has one view of a section, so mapping it again gives the same address and adds to a
 * count, and each map needs an unmap of its own. A section lives while a handle or a view is left
 * and starts zeroed when made anew. The boot area is the exception and outlasts both.
 */
#include <sys/mman.h>

#include <cstdint>
#include <cstring>

#include "platform/kernel/bsp_args.h"
#include "platform/kernel/error.h"
#include "platform/kernel/section.h"
#include "platform/kernel/tests/unit_fixture.h"

namespace kernel::testing {
namespace {

using SectionTest = UnitTest;

TEST_F(SectionTest, ViewsOfOneSectionShareBytesAndAddress) {
  UniqueHandle created(CreateSection(u"CommMapFile", 4096));
  ASSERT_TRUE(created);
  EXPECT_EQ(LastError(), kErrorSuccess);
  // The larger size asked for here is ignored, since the name already exists.
  UniqueHandle opened(CreateSection(u"CommMapFile", 1 << 20));
  EXPECT_EQ(LastError(), kErrorAlreadyExists);
  EXPECT_EQ(SectionSize(opened.get()), 4096u) << "an open keeps the existing size";

  auto* first = static_cast<std::uint8_t*>(MapSection(created.get()));
  auto* second = static_cast<std::uint8_t*>(MapSection(opened.get()));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second) << "one view per process";
  // Addresses fit the 8 hexadecimal digits the programs pass them in, below the sanitizer shadow.
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(first) + 4096, 0x7fff8000u);
  EXPECT_EQ(first[100], 0) << "zero-filled";
  first[100] = 0xA5;
  EXPECT_TRUE(UnmapSection(second));
  EXPECT_EQ(first[100], 0xA5) << "still mapped: the first map is not undone yet";
  // The second unmap undoes the second of the two maps; the third has nothing left to undo and
  // fails.
  EXPECT_TRUE(UnmapSection(first));
  EXPECT_FALSE(UnmapSection(first));
  EXPECT_EQ(LastError(), kErrorInvalidParameter);
}

TEST_F(SectionTest, ViewKeepsTheSectionAfterItsHandlesAreClosed) {
  Handle section = CreateSection(u"VRN_ZIPMAPFILE", 4u << 20);
  auto* view = static_cast<std::uint8_t*>(MapSection(section));
  ASSERT_NE(view, nullptr);
  // The last byte of the 4 MB, index 4194303, so the view must reach to the very end.
  view[(4u << 20) - 1] = 7;
  ASSERT_TRUE(CloseHandle(section));
  UniqueHandle again(OpenSection(u"VRN_ZIPMAPFILE"));
  ASSERT_TRUE(again);
  // Mapping through the new handle counts as a second map of the same view, hence the two unmaps
  // below. The handle goes after them, and only then is the section gone.
  EXPECT_EQ(static_cast<std::uint8_t*>(MapSection(again.get()))[(4u << 20) - 1], 7);
  UnmapSection(view);
  UnmapSection(view);
  again.reset();
  // Gone with its last view and handle: the name makes a new, zeroed one.
  UniqueHandle fresh(CreateSection(u"VRN_ZIPMAPFILE", 4u << 20));
  EXPECT_EQ(LastError(), kErrorSuccess);
  auto* freshView = static_cast<std::uint8_t*>(MapSection(fresh.get()));
  ASSERT_NE(freshView, nullptr);
  EXPECT_EQ(freshView[(4u << 20) - 1], 0);
  UnmapSection(freshView);
}

TEST_F(SectionTest, NeverMapsOverAnotherMapping) {
  UniqueHandle section(CreateSection(u"VRN_IMGMAPFILE", 1 << 20));
  // Mapped and unmapped once just to learn the address that the section will ask for again.
  void* address = MapSection(section.get());
  ASSERT_NE(address, nullptr);
  ASSERT_TRUE(UnmapSection(address));
  // Something else of this process now sits where the section belongs.
  void* other = ::mmap(address, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
  ASSERT_EQ(other, address);
  // A pattern that shows whether the refused map below touched this page.
  std::memset(other, 0x5A, 4096);
  EXPECT_EQ(MapSection(section.get()), nullptr);
  EXPECT_EQ(LastError(), kErrorNotEnoughMemory);
  EXPECT_EQ(static_cast<std::uint8_t*>(other)[4095], 0x5A);
  ::munmap(other, 4096);
  // The refusal did no lasting harm: with the address free again, the same handle maps there.
  EXPECT_EQ(MapSection(section.get()), address);
  UnmapSection(address);
}

TEST_F(SectionTest, CreateAndOpenFailures) {
  EXPECT_EQ(CreateSection(u"Empty", 0), kNoHandle);
  EXPECT_EQ(LastError(), kErrorInvalidParameter);
  EXPECT_EQ(CreateSection(u"Huge", 1ull << 40), kNoHandle);
  EXPECT_EQ(LastError(), kErrorNotEnoughMemory);
  EXPECT_EQ(OpenSection(u"Missing"), kNoHandle);
  EXPECT_EQ(LastError(), kErrorFileNotFound);
  UniqueHandle event(CreateEvent(u"", ResetMode::Auto, false));
  // A valid handle of another kind is refused as an invalid handle.
  EXPECT_EQ(MapSection(event.get()), nullptr);
  EXPECT_EQ(LastError(), kErrorInvalidHandle);
}

TEST_F(SectionTest, BootAreaLivesAsLongAsTheUnit) {
  std::uint8_t* args = MapBspArgs();
  ASSERT_NE(args, nullptr);
  const std::uint32_t bootMode = 0x00FFA5A5;
  // Copied bytewise, so the offset need not be aligned for a 32-bit value.
  std::memcpy(args + kBspBootModeOffset, &bootMode, sizeof bootMode);
  EXPECT_EQ(MapBspArgs(), args);
  // One unmap for each of the two MapBspArgs calls above.
  UnmapSection(args);
  UnmapSection(args);
  // No view and no handle left: the area stays, with what the boot wrote.
  UniqueHandle opened(OpenSection(kBspArgsName));
  ASSERT_TRUE(opened);
  EXPECT_EQ(SectionSize(opened.get()), kBspArgsSize);
  std::uint32_t read = 0;
  std::memcpy(&read, MapBspArgs() + kBspBootModeOffset, sizeof read);
  EXPECT_EQ(read, bootMode);
}

}  // namespace
}  // namespace kernel::testing
