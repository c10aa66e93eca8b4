// Opening devices by name, and what every call does with a handle that is not open.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/devices/device.h"
#include "platform/devices/device_codes.h"
#include "platform/devices/tests/fake_mcu_peer.h"
#include "platform/devices/tests/unit_programs.h"
#include "platform/kernel/error.h"
#include "platform/kernel/scoped_test_unit.h"

namespace devices::testing {
namespace {

// The fixture is built anew for each test, so each has its own unit; a unit that is not ok stops
// the test before its body.
class DeviceApiTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(unit_.ok()); }

 private:
  kernel::ScopedTestUnit unit_;
};

// A name must match whole, apart from case: a missing colon, a trailing blank or a path in front
// makes it unknown. The peer has to listen first, because "IRC1:" does not open without it.
TEST_F(DeviceApiTest, DevicesAreFoundByNameIgnoringCaseAndOthersAreNotThere) {
  FakeMcuPeer peer;
  ASSERT_TRUE(peer.listening());
  struct Case {
    std::u16string_view name;
    std::uint32_t error;
  } cases[] = {
      {u"IRC1:", kernel::kErrorSuccess},      {u"irc1:", kernel::kErrorSuccess},
      {u"HSP1:", kernel::kErrorSuccess},      {u"hSp1:", kernel::kErrorSuccess},
      {u"IRC1", kernel::kErrorFileNotFound},  {u"IRC1: ", kernel::kErrorFileNotFound},
      {u"IRC2:", kernel::kErrorFileNotFound}, {u"COM9:", kernel::kErrorFileNotFound},
      {u"", kernel::kErrorFileNotFound},      {u"\\NandStore\\IRC1:", kernel::kErrorFileNotFound},
  };
  for (const Case& c : cases) {
    UniqueDevice device(OpenDevice(c.name));
    EXPECT_EQ(static_cast<bool>(device), c.error == kernel::kErrorSuccess) << fs::ToUtf8(c.name);
    // A successful open is expected to set kErrorSuccess as well, not just to leave the last error
    // alone.
    EXPECT_EQ(kernel::LastError(), c.error) << fs::ToUtf8(c.name);
  }
}

// No FakeMcuPeer is created here, which is what makes the open fail.
TEST_F(DeviceApiTest, TheMicrocontrollerLinkDoesNotOpenWithoutItsSimulator) {
  EXPECT_EQ(OpenDevice(kMcuLinkDevice), kInvalidDevice);
  EXPECT_EQ(kernel::LastError(), kernel::kErrorPipeNotConnected);
  // A program sees the same code for its "Error %d opening device" line.
  EXPECT_EQ(RunProgram("Setting.exe", "open,IRC1:"), kernel::kErrorPipeNotConnected);
  // The SPI link has no peer yet and opens all the same.
  EXPECT_EQ(RunProgram("Corvane.exe", "open,HSP1:"), 0u);
}

TEST_F(DeviceApiTest, EveryCallOnAHandleThatIsNotOpenFailsWithInvalidHandle) {
  // Opened and closed again to get a value that was valid once; closed + 1 then tries a
  // neighbouring value that no open here returned.
  const DeviceHandle closed = OpenDevice(kSpiDevice);
  ASSERT_NE(closed, kInvalidDevice);
  ASSERT_TRUE(CloseDevice(closed));
  std::uint8_t bytes[4] = {0x34, 0x01};
  for (DeviceHandle handle : {kInvalidDevice, closed, DeviceHandle{0}, DeviceHandle{1}, closed + 1}) {
    // Any value but 0 would do: it shows that the failing call itself wrote the 0. It is set again
    // before each call, or the first 0 would satisfy the later checks too.
    std::uint32_t count = 77;
    EXPECT_FALSE(WriteDevice(handle, bytes, 2, &count));
    EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidHandle);
    EXPECT_EQ(count, 0u) << "a failed call takes nothing";
    count = 77;
    EXPECT_FALSE(ReadDevice(handle, bytes, sizeof bytes, &count));
    EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidHandle);
    EXPECT_EQ(count, 0u);
    count = 77;
    EXPECT_FALSE(DeviceControl(handle, kSpiSdmaRx, nullptr, 0, nullptr, 0, &count));
    EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidHandle);
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(CloseDevice(handle));
    EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidHandle);
  }
}

// The length is the one kSpiStart takes, so only the null pointer can be the reason for the
// refusal. The read shows that the check comes before the device, whose own Read would give
// kErrorPipeNotConnected.
TEST_F(DeviceApiTest, ABufferPointerMissingForItsLengthIsRefused) {
  UniqueDevice spi(OpenDevice(kSpiDevice));
  ASSERT_TRUE(spi);
  std::uint32_t count = 0;
  EXPECT_FALSE(DeviceControl(spi.get(), kSpiStart, nullptr, kSpiStartBlockBytes, nullptr, 0, &count));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidParameter);
  EXPECT_FALSE(ReadDevice(spi.get(), nullptr, 4, &count));
  EXPECT_EQ(kernel::LastError(), kernel::kErrorInvalidParameter);
}

TEST_F(DeviceApiTest, AnOwnedHandleIsClosedAtTheEndOfItsScope) {
  DeviceHandle handle;
  {
    UniqueDevice spi(OpenDevice(kSpiDevice));
    handle = spi.get();
    ASSERT_NE(handle, kInvalidDevice);
    UniqueDevice moved = std::move(spi);
    // The moved-from owner must be empty, or both would close the same handle.
    EXPECT_FALSE(spi);
    EXPECT_EQ(moved.get(), handle);
  }
  // The owner's scope has ended, so a failing close here shows that the handle was already closed.
  EXPECT_FALSE(CloseDevice(handle)) << "closed once, by its owner";
}

// The SPI link may be open more than once, and closing one handle must not disturb the other. The
// last call also passes null for the returned count, which a caller may leave out.
TEST_F(DeviceApiTest, HandlesOfTwoOpensOfOneDeviceAreDistinct) {
  UniqueDevice first(OpenDevice(kSpiDevice));
  UniqueDevice second(OpenDevice(kSpiDevice));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  first.reset();
  EXPECT_TRUE(DeviceControl(second.get(), kSpiSdmaRx, nullptr, 0, nullptr, 0, nullptr)) << "the other stays open";
}

}  // namespace
}  // namespace devices::testing
