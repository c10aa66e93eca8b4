#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace stdfs = std::filesystem;

// A unit booted for a test stops when one of its programs asks for a restart, and says so in its
// exit code, instead of booting again.
TEST(BootRestart, ATestUnitStopsOnARestartRequest) {
  const stdfs::path base = stdfs::temp_directory_path() / ("unit-boot-" + std::to_string(::getpid()));
  stdfs::remove_all(base);
  stdfs::create_directories(base / "build");
  stdfs::create_directories(base / "root/NandStore/VRN");
  stdfs::copy_file(RESTART_REQUESTER, base / "root/NandStore/VRN/Restarter.exe");

  const std::string command = std::string("timeout 60 ") + UNIT_BOOT + " --build " + (base / "build").string() +
                              " --root " + (base / "root").string() +
                              " --headless --test --program '\\NandStore\\VRN\\Restarter.exe' >" +
                              (base / "boot.out").string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  stdfs::remove_all(base);
}

}  // namespace
