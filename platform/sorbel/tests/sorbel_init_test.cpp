// The media-board library's entry point: each call counts and leaves its line in the unit log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/sorbel/sorbel.h"

namespace {

TEST(SorbelInitTest, EachCallIsCountedAndLogged) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  const int before = sorbel::InitCallCount();
  EXPECT_EQ(SorbelInit(), 1);
  EXPECT_EQ(sorbel::InitCallCount(), before + 1);
  std::ifstream log(unit.root() + "/unit.log");
  const std::string text((std::istreambuf_iterator<char>(log)), {});
  EXPECT_NE(text.find("[Sorbel] SorbelInit"), std::string::npos) << text;
}

}  // namespace
