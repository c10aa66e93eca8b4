// The mirror box's control requests ("box ...", control_client.h) and its events.
#include <fstream>
#include <sstream>

#include "platform/devices/hex_bytes.h"
#include "sim/btmodule/control_client.h"
#include "sim/btmodule/simulator.h"

namespace sim::btmodule {

// Builds the message without touching box_, so it can be sent whatever calibration or upload is
// under way. The length field is a single byte: text over 255 bytes would carry a wrong length,
// which HandleBoxControl rules out before it calls this.
void BtModuleSimulator::SendBoxMessage(const std::string& text, std::uint8_t tag) {
  std::lock_guard guard(lock_);
  WriteOut(MirrorBoxModel::BoxMessage(text, tag));
}

// Holds lock_ across the model's change of state and both writes, so NR and HJR go out together
// and in that order. HandleBoxControl calls this without holding lock_.
void BtModuleSimulator::Calibrate(std::uint32_t width, std::uint32_t height, std::uint32_t markX, std::uint32_t markY) {
  std::lock_guard guard(lock_);
  for (const std::string& message : box_.Calibrate(width, height, markX, markY)) WriteOut(message);
}

// Writes just the UPD announcement. The data frames come later from MirrorBoxModel::Answer, one
// for each acknowledgement.
void BtModuleSimulator::Upload(std::vector<std::uint8_t> file, const UploadFaults& faults) {
  std::lock_guard guard(lock_);
  for (const std::string& message : box_.Upload(std::move(file), faults)) WriteOut(message);
}

// A branch returns as soon as its arguments prove good; bad or missing ones fall through to the
// usage text at the end.
ControlResult BtModuleSimulator::HandleBoxControl(const std::string& request) {
  std::istringstream words(request);
  std::string verb;
  words >> verb;
  // Takes one word from the request even when it is no decimal number, so the calls must follow
  // the order of the arguments.
  const auto number = [&]() -> std::optional<std::uint32_t> {
    std::string word;
    if (!(words >> word)) return std::nullopt;
    const auto value = devices::ParseNumber(word, 10);
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
  };
  if (verb == "send") {
    // box send TAG TEXT: the text with the escapes of "send".
    const auto tag = number();
    std::string text;
    std::getline(words >> std::ws, text);
    bool good = false;
    const std::string bytes = UnescapeText(text, &good);
    // The size is checked after unescaping, because the length byte counts real bytes: \x41 is
    // four characters typed but one byte sent.
    if (tag && *tag <= 0xFF && good && !bytes.empty() && bytes.size() <= 0xFF) {
      SendBoxMessage(bytes, static_cast<std::uint8_t>(*tag));
      return {true, {}, "sent to the program as the box"};
    }
  } else if (verb == "dc" || verb == "hdmi") {
    const auto digit = number();
    // DC takes 0 or 1, HDMI 0 to 2. DC then goes out as a plain line, HDMI wrapped as a box
    // message with tag 1.
    if (digit && *digit <= (verb == "dc" ? 1u : 2u)) {
      if (verb == "dc") {
        SendBytes("DC" + std::to_string(*digit) + "\r\n");
      } else {
        SendBoxMessage("HDMI" + std::to_string(*digit), 1);
      }
      return {true, {}, verb + " " + std::to_string(*digit)};
    }
  } else if (verb == "calibrate") {
    const auto width = number(), height = number(), markX = number(), markY = number();
    if (width && height && markX && markY) {
      Calibrate(*width, *height, *markX, *markY);
      return {true, {}, "calibrating"};
    }
  } else if (verb == "upload") {
    // box upload PATH [badchecksum K] [wrongsum] [stopafter K] [noconfirm] [afterabort]
    std::string path;
    words >> path;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    UploadFaults faults;
    // The buffer iterators leave the stream's state as the open set it, so a path that cannot be
    // opened makes this false.
    bool good = in.good() || in.eof();
    for (std::string word; good && words >> word;) {
      if (word == "badchecksum") {
        faults.badChecksumFrame = number();
        good = faults.badChecksumFrame.has_value();
      } else if (word == "stopafter") {
        faults.stopAfterFrame = number();
        good = faults.stopAfterFrame.has_value();
      } else if (word == "wrongsum") {
        faults.wrongTotalSum = true;
      } else if (word == "noconfirm") {
        faults.noConfirmation = true;
      } else if (word == "afterabort") {
        faults.framesAfterAbort = true;
      } else {
        good = false;
      }
    }
    if (good && !file.empty()) {
      // Taken before the move, which hands the file's bytes over to Upload.
      const std::size_t size = file.size();
      Upload(std::move(file), faults);
      return {true, {}, "uploading " + std::to_string(size) + " bytes"};
    }
  } else if (verb == "lines") {
    // The messages to the box and the HID lines, as "lines" shows them.
    ControlResult result{true, {}, ""};
    for (const std::string& line : ReceivedLines()) {
      if (line.starts_with("h") || line.starts_with("dc")) result.lines.push_back(EscapeLine(line));
    }
    result.text = std::to_string(result.lines.size()) + " lines";
    return result;
  }
  return {false, {}, std::string(kControlUsage)};
}

}  // namespace sim::btmodule
