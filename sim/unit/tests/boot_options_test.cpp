#include "sim/unit/boot_options.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(BootOptions, DefaultsAndFlags) {
  unitsim::BootOptions options;
  std::string error;
  ASSERT_TRUE(unitsim::ParseBootOptions({"--build", "/tmp/b/run", "--headless", "--no-card", "--fresh"}, &options,
                                        &error));
  EXPECT_EQ(options.root, "/tmp/b/unit");
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.fresh);
  EXPECT_FALSE(options.cardInserted);
  EXPECT_FALSE(options.upgradeMenu);
  EXPECT_EQ(options.program, unitsim::kLauncherPath);

  unitsim::BootOptions upgrade;
  ASSERT_TRUE(unitsim::ParseBootOptions({"--build", "/tmp/b/run", "--upgrade-menu"}, &upgrade, &error));
  EXPECT_TRUE(upgrade.upgradeMenu);
}

TEST(BootOptions, RefusesBadCommandLines) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--root", "/tmp/r"}, {"--build"}, {"--build", "b", "--colour"}}) {
    unitsim::BootOptions options;
    std::string error;
    EXPECT_FALSE(unitsim::ParseBootOptions(args, &options, &error)) << args.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
