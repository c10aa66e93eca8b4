/*
 * Runs the command line parser on accepted, update and refused argument lists. Each parse gets its
 * own BootOptions, so no flag carries over from one case to the next.
 */
#include "sim/unit/boot_options.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(BootOptions, DefaultsAndFlags) {
  unitsim::BootOptions options;
  std::string error;
  ASSERT_TRUE(unitsim::ParseBootOptions({"--build", "/tmp/b/run", "--headless", "--no-card", "--fresh"}, &options,
                                        &error));
  // Without --root the unit root is a sibling of the build folder: /tmp/b/run gives /tmp/b/unit.
  EXPECT_EQ(options.root, "/tmp/b/unit");
  EXPECT_TRUE(options.headless);
  EXPECT_TRUE(options.fresh);
  EXPECT_FALSE(options.cardInserted);
  EXPECT_FALSE(options.upgradeMenu);
  EXPECT_EQ(options.program, unitsim::kLauncherPath);
  EXPECT_FALSE(options.updateBootMode);

  unitsim::BootOptions upgrade;
  ASSERT_TRUE(unitsim::ParseBootOptions({"--build", "/tmp/b/run", "--upgrade-menu"}, &upgrade, &error));
  EXPECT_TRUE(upgrade.upgradeMenu);
  EXPECT_TRUE(upgrade.cameraDevice.empty());

  unitsim::BootOptions camera;
  ASSERT_TRUE(unitsim::ParseBootOptions({"--build", "/tmp/b/run", "--camera", "/dev/video2"}, &camera, &error));
  EXPECT_EQ(camera.cameraDevice, "/dev/video2");
}

TEST(BootOptions, AnUpdateBootWritesItsBootMode) {
  // Each kind is paired with the exact value the parser must store for it.
  const std::pair<const char*, std::uint32_t> cases[] = {{"silent", 0x00FFA5A5}, {"registry", 0x000EA5A5}, {"fixed", 0}};
  for (const auto& [kind, bootMode] : cases) {
    unitsim::BootOptions options;
    std::string error;
    ASSERT_TRUE(unitsim::ParseBootOptions({"--build", "b", "--update", kind}, &options, &error)) << error;
    EXPECT_EQ(options.updateBootMode, bootMode) << kind;
  }
}

TEST(BootOptions, RefusesBadCommandLines) {
  // In order: nothing at all, no --build, --build without its value, an unknown flag, --update
  // without a kind, an unknown kind, and --camera without its device. Each must also leave a
  // message in `error`.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"--root", "/tmp/r"}, {"--build"}, {"--build", "b", "--colour"},
           {"--build", "b", "--update"}, {"--build", "b", "--update", "loud"}, {"--build", "b", "--camera"}}) {
    unitsim::BootOptions options;
    std::string error;
    EXPECT_FALSE(unitsim::ParseBootOptions(args, &options, &error)) << args.size();
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
