// skin-test-sound: writes the sample skin's "test.wav", the level page's test sound: a short
// 880 Hz tone, 16-bit mono PCM at 22050 Hz, faded in and out so that it starts and ends quietly.
//
//   skin-test-sound OUT.wav
//
// Exit status 0 when the file was written, 1 when it could not be, 2 for a wrong command line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kRate = 22050;
constexpr double kSeconds = 0.3;
constexpr double kTone = 880.0;
constexpr double kFade = 0.03;  // seconds of fade at each end
constexpr double kVolume = 0.4;

void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::string Wave() {
  const auto count = static_cast<std::uint32_t>(kRate * kSeconds);
  std::string samples;
  for (std::uint32_t n = 0; n < count; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double edge = std::min(t, kSeconds - t);
    const double gain = edge < kFade ? edge / kFade : 1.0;
    const double value = std::sin(2.0 * M_PI * kTone * t) * gain * kVolume;
    Put16(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value * 32767.0))));
  }
  std::string out = "RIFF";
  Put32(out, static_cast<std::uint32_t>(36 + samples.size()));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, static_cast<std::uint32_t>(samples.size()));
  return out + samples;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: skin-test-sound OUT.wav\n", stderr);
    return 2;
  }
  const std::string wave = Wave();
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file.write(wave.data(), static_cast<std::streamsize>(wave.size()));
  if (!file) {
    std::fprintf(stderr, "skin-test-sound: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
