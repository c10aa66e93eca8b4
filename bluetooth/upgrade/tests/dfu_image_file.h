#pragma once
// A module firmware image for the tests: random data with a real DFU 1.0 suffix made by dfu-suffix
// (dfu-util), the module's vendor and product in it, written at a host path of the unit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace bluetooth::testing {

// Writes `dataBytes` of data from `seed` and the suffix at `host`; returns the data (the file less
// its suffix, which is what the module takes).
inline std::string WriteDfuImage(const std::filesystem::path& host, std::size_t dataBytes, unsigned seed) {
  std::filesystem::create_directories(host.parent_path());
  std::string data(dataBytes, '\0');
  std::mt19937 random(seed);
  for (char& c : data) c = static_cast<char>(random());
  std::ofstream(host, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
  EXPECT_EQ(std::system(("dfu-suffix -v 0a12 -p 0001 -a '" + host.string() + "' >/dev/null 2>&1").c_str()), 0)
      << "dfu-suffix (dfu-util) is needed";
  return data;
}

inline std::string HostFileBytes(const std::filesystem::path& host) {
  std::ifstream in(host, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace bluetooth::testing
