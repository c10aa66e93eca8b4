/*
 * Plays the mirror box as a state machine driven by the program's lines. Calibrate and Upload set
 * a mode and return the opening messages; Answer then moves that mode on line by line until "hjok"
 * or the end of the upload clears it. During an upload an acknowledgement leads through NextFrame
 * to DataFrame, which cuts the next piece out of file_. The two modes have separate flags and may
 * overlap. Nothing here locks, so the caller must keep calls from overlapping.
 */
#include "sim/btmodule/mirror_box_model.h"

#include <numeric>

namespace sim::btmodule {
namespace {

const std::string kStartAck("ar\x06\x13OKST\x5A", 9);
const std::string kDataAck("ar\x03OK\x9D", 6);

// Most significant byte first: 1013 is 0x3F5 and gives 00 00 03 F5.
std::string Be32(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::uint32_t DigitSum(std::uint32_t value) {
  std::uint32_t sum = 0;
  for (; value != 0; value /= 10) sum += value % 10;
  return sum;
}

// The text of a message to the box ("h#", tag, text), or none.
std::optional<std::string> ToBox(const std::string& line) {
  // The tag is skipped without a check. A line of just "h#" and a tag gives an empty text, which
  // is not the same as none.
  if (line.size() < 3 || line.compare(0, 2, "h#") != 0) return std::nullopt;
  return line.substr(3);
}

}  // namespace

std::string MirrorBoxModel::BoxMessage(const std::string& text, std::uint8_t tag) {
  return "H#" + std::string(1, static_cast<char>(tag)) + std::string(1, static_cast<char>(text.size())) + text + "\r\n";
}

// Link lines and raw acknowledgements are matched before ToBox, since they do not start with "h#".
std::vector<std::string> MirrorBoxModel::Answer(const std::string& line) {
  if (line == "hc1") return {"HC1\r\n"};
  if (line == "hc0") return {"HC0\r\n"};
  if (line == "ue" && uploading_) return {"US0\r\n"};
  // Either acknowledgement releases one frame, with no check of which frame it confirms, so a
  // repeated one also moves the upload on.
  if (line == kStartAck && uploading_) return NextFrame();
  if (line == kDataAck && uploading_) return NextFrame();
  const std::optional<std::string> text = ToBox(line);
  if (!text) return {};
  if (calibrating_) {
    // The prompts may come in any order or repeatedly; "hj3" gives HJ3, and only "hjok" ends the
    // calibration.
    if (text->size() == 3 && text->compare(0, 2, "hj") == 0 && (*text)[2] >= '1' && (*text)[2] <= '5') {
      return {BoxMessage("HJ" + text->substr(2), 1)};
    }
    if (*text == "hjok") {
      calibrating_ = false;
      return {BoxMessage("HJOK", 1)};
    }
  }
  if (!uploading_) return {};
  if (*text == "upd") return {BoxMessage("UPS", 1)};
  if (*text == "ups") return {"AR" + std::string("\x00\x04", 2) + "STUP\r\n"};
  if (*text == "upc") {
    // Cleared even when UPCOK is withheld, so later acknowledgements bring no more frames.
    uploading_ = false;
    if (faults_.noConfirmation) return {};
    return {BoxMessage("UPCOK", 1)};
  }
  if (*text == "upe" || *text == "upers") {
    // uploading_ stays set here, so acknowledgements after the abort go on releasing frames.
    if (faults_.framesAfterAbort) return NextFrame();
    uploading_ = false;
  }
  return {};
}

std::vector<std::string> MirrorBoxModel::Calibrate(std::uint32_t width, std::uint32_t height, std::uint32_t markX,
                                                   std::uint32_t markY) {
  calibrating_ = true;
  // The third number is the digit sum of both marks: 120 and 45 give "120,45,12", from 3 + 9.
  const std::string marks = std::to_string(markX) + "," + std::to_string(markY) + "," +
                            std::to_string(DigitSum(markX) + DigitSum(markY));
  return {BoxMessage("NR" + std::to_string(width) + "," + std::to_string(height), 1), BoxMessage("HJR" + marks, 1)};
}

// Starts over from the first frame, replacing the file and faults of any upload still running.
std::vector<std::string> MirrorBoxModel::Upload(std::vector<std::uint8_t> file, const UploadFaults& faults) {
  file_ = std::move(file);
  faults_ = faults;
  uploading_ = true;
  nextFrame_ = 0;
  const std::uint32_t sum = std::accumulate(file_.begin(), file_.end(), 0u) + (faults.wrongTotalSum ? 1 : 0);
  return {BoxMessage("UPD" + Be32(static_cast<std::uint32_t>(file_.size())) + Be32(sum), 1)};
}

// The index must lie inside the file, or the subtraction below would wrap; NextFrame checks this
// first.
std::string MirrorBoxModel::DataFrame(std::uint32_t index) const {
  const std::size_t from = std::size_t{index} * kUploadFrameBytes;
  const std::size_t bytes = std::min(kUploadFrameBytes, file_.size() - from);
  // The 5 covers the four bytes from "SU" on and the checksum: a full frame gives 1013 + 5 = 1018,
  // sent as 03 FA.
  const std::uint32_t n = static_cast<std::uint32_t>(bytes) + 5;
  std::string frame = "AR";
  frame += static_cast<char>(n >> 8);
  frame += static_cast<char>(n);
  frame += std::string("SU\0\0", 4);
  frame.append(reinterpret_cast<const char*>(file_.data() + from), bytes);
  // Sums the file's bytes alone, without the header; the low byte is sent.
  std::uint32_t sum = std::accumulate(file_.begin() + static_cast<std::ptrdiff_t>(from),
                                      file_.begin() + static_cast<std::ptrdiff_t>(from + bytes), 0u);
  if (faults_.badChecksumFrame && *faults_.badChecksumFrame == index + 1) ++sum;
  frame += static_cast<char>(sum & 0xFF);
  frame += "\r\n";
  return frame;
}

std::vector<std::string> MirrorBoxModel::NextFrame() {
  // Rounds up: 1013 bytes make one frame, 1014 make two. With stopAfterFrame 2, indexes 0 and 1
  // are sent and then nothing.
  const std::size_t frames = (file_.size() + kUploadFrameBytes - 1) / kUploadFrameBytes;
  if (nextFrame_ >= frames || (faults_.stopAfterFrame && nextFrame_ >= *faults_.stopAfterFrame)) return {};
  return {DataFrame(nextFrame_++)};
}

}  // namespace sim::btmodule
