// The sequenced-packet endpoints the devices and their simulators meet at.
#include "platform/devices/endpoint.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace devices {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives each test a folder of its own, so that the link.sock of one test cannot meet the listener
// or leftover file of another.
class EndpointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "endpoint-XXXXXX").string();
    // mkdtemp puts the chosen name in place of the X's in this very string, so folder_ may take it
    // only afterwards.
    ASSERT_TRUE(::mkdtemp(pattern.data()));
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(EndpointTest, MessagesKeepTheirBoundariesAndAnOverlongOneIsToldAsSuch) {
  const std::string path = (folder_ / "link.sock").string();
  fs::UniqueFd listener = ListenEndpoint(path);
  ASSERT_TRUE(listener);
  fs::UniqueFd client = ConnectEndpoint(path);
  ASSERT_TRUE(client);
  fs::UniqueFd server = AcceptEndpoint(listener.get());
  ASSERT_TRUE(server);
  ASSERT_TRUE(SendMessage(client.get(), Bytes{1, 2}));
  ASSERT_TRUE(SendMessage(client.get(), Bytes{3}));
  // Ten bytes against the reader's buffer of four.
  ASSERT_TRUE(SendMessage(client.get(), Bytes(10, 9)));
  Bytes buffer(4);
  Received got = ReceiveMessage(server.get(), buffer, true);
  EXPECT_EQ(got.receipt, Receipt::Message);
  EXPECT_EQ(got.length, 2u);
  got = ReceiveMessage(server.get(), buffer, true);
  EXPECT_EQ(got.receipt, Receipt::Message);
  EXPECT_EQ(got.length, 1u);
  got = ReceiveMessage(server.get(), buffer, true);
  EXPECT_EQ(got.receipt, Receipt::TooLong);
  // The length told is that of the message, 10, not the 4 bytes there was room for.
  EXPECT_EQ(got.length, 10u);
  // With false the call does not wait. It also shows that the overlong message was used up whole:
  // its other six bytes do not come as a message of their own.
  EXPECT_EQ(ReceiveMessage(server.get(), buffer, false).receipt, Receipt::NothingYet);
  client.Close();
  EXPECT_EQ(ReceiveMessage(server.get(), buffer, true).receipt, Receipt::Closed);
  EXPECT_FALSE(SendMessage(server.get(), Bytes{1}));
  EXPECT_EQ(errno, EPIPE);
}

TEST_F(EndpointTest, AnEndpointServedIsKeptAndALeftOverSocketFileIsTakenOver) {
  const std::string path = (folder_ / "link.sock").string();
  {
    fs::UniqueFd first = ListenEndpoint(path);
    ASSERT_TRUE(first);
    EXPECT_FALSE(ListenEndpoint(path));
    EXPECT_EQ(errno, EADDRINUSE);
  }
  // The first listener has gone and left its file: nothing answers there, so it is replaced.
  ASSERT_TRUE(std::filesystem::exists(path));
  // The file alone is not enough to connect, since no socket listens behind it any more.
  EXPECT_FALSE(ConnectEndpoint(path));
  fs::UniqueFd second = ListenEndpoint(path);
  ASSERT_TRUE(second);
  EXPECT_TRUE(ConnectEndpoint(path));
}

TEST_F(EndpointTest, APathTooLongForASocketAddressIsReachedThroughItsFolder) {
  std::filesystem::path deep = folder_;
  // Four names of 40 characters with their slashes add 164 to the path, which puts it beyond the
  // 108 bytes a Unix socket address holds on Linux.
  for (int i = 0; i < 4; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const std::string path = (deep / "mcu-link.sock").string();
  ASSERT_GT(path.size(), 108u);
  fs::UniqueFd listener = ListenEndpoint(path);
  ASSERT_TRUE(listener);
  fs::UniqueFd client = ConnectEndpoint(path);
  ASSERT_TRUE(client);
  fs::UniqueFd server = AcceptEndpoint(listener.get());
  ASSERT_TRUE(server);
  ASSERT_TRUE(SendMessage(client.get(), Bytes{0x5A}));
  Bytes buffer(4);
  EXPECT_EQ(ReceiveMessage(server.get(), buffer, true).receipt, Receipt::Message);
  EXPECT_EQ(buffer[0], 0x5A);
}

}  // namespace
}  // namespace devices
