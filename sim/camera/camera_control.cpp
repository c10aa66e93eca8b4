/*
 * Turns one line of text into a reading or a change of the camera model. The line is split at
 * white space, and its first word and the number of words choose the branch. Each branch checks
 * its arguments before it touches the model, so a refused request changes nothing. Listings go
 * into `lines`, while `text` gets the closing words or the error.
 */
#include "sim/camera/camera_control.h"

#include <sstream>

#include "platform/devices/camera_device.h"
#include "platform/devices/hex_bytes.h"
#include "sim/camera/picture.h"
#include "sim/camera/v4l2_camera.h"

namespace sim::camera {
namespace {

// There is no quoting, so a path with a space in it counts as two words and the request matches no
// branch.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Returns false in every case, so that a caller can set the error and leave in one statement.
bool Refuse(std::string* text, std::string why) {
  *text = std::move(why);
  return false;
}

// Reads a hex number, with or without 0x. Characters left over are refused, as in "12G", and so is
// a value above 32 bits where unsigned long is wider. stoul throws when there are no digits or the
// number is too large, which also ends as false.
bool ParseCode(const std::string& word, std::uint32_t* code) {
  try {
    std::size_t used = 0;
    const unsigned long value = std::stoul(word, &used, 16);
    if (used != word.size() || value > 0xFFFFFFFFul) return false;
    *code = static_cast<std::uint32_t>(value);
    return true;
  } catch (...) {
    return false;
  }
}

std::string Hex(std::uint32_t value) { return devices::FormatHexWord(value); }

void StateLines(const CameraModel& model, std::vector<std::string>* lines) {
  lines->push_back("shown " + std::string(SourceName(model.shown())));
  lines->push_back("channel " + std::to_string(model.channel()));
  lines->push_back(std::string("preview ") + (model.previewOn() ? "on" : "off"));
  lines->push_back("key " + (model.colourKey() ? Hex(*model.colourKey()) : std::string("none")));
  lines->push_back("frames " + std::to_string(model.frames()));
  for (std::size_t i = 0; i < kVideoSources; ++i) {
    const auto source = static_cast<VideoSource>(i);
    const SourceState& state = model.source(source);
    lines->push_back("source " + std::string(SourceName(source)) + " signal " + (state.signal ? "on" : "off") +
                     " format " + std::to_string(state.format) + " picture " + state.picture);
  }
}

}  // namespace

bool RunCameraControl(CameraModel& model, const std::string& request, std::vector<std::string>* lines,
                      std::string* text) {
  const std::vector<std::string> words = Words(request);
  // An empty request is answered like "state".
  if (words.empty() || (words[0] == "state" && words.size() == 1)) {
    StateLines(model, lines);
    *text = "state";
    return true;
  }
  const std::string& verb = words[0];
  if (verb == "requests" && words.size() == 1) {
    for (const RequestRecord& record : model.requests()) {
      lines->push_back(std::to_string(record.unitMs) + " " + Hex(record.code) + " " + Hex(record.value) +
                       (record.failed ? " failed" : ""));
    }
    *text = std::to_string(model.requests().size()) + " requests";
    return true;
  }
  if (verb == "fail" && words.size() == 2) {
    std::uint32_t code = 0;
    if (words[1] == "all") {
      model.FailAll();
    } else if (words[1] == "none") {
      model.FailNone();
    } else if (ParseCode(words[1], &code) && devices::FindCameraRequest(code)) {
      // Codes add up: each such request makes one more code fail, until "fail none" clears them
      // all.
      model.FailCode(code);
    } else {
      return Refuse(text, "fail: " + words[1] + " is no request code, all or none");
    }
    *text = "fail " + words[1];
    return true;
  }
  if ((verb == "signal" || verb == "format" || verb == "picture") && words.size() == 3) {
    const auto source = ParseSource(words[1]);
    if (!source) return Refuse(text, verb + ": no source " + words[1]);
    SourceState& state = model.source(*source);
    if (verb == "signal") {
      if (words[2] != "on" && words[2] != "off") return Refuse(text, "signal: on or off, not " + words[2]);
      state.signal = words[2] == "on";
    } else if (verb == "format") {
      // Exactly one digit is allowed, so "07" is refused as well as "8", and the subtraction below
      // stays within 0 to 7.
      if (words[2].size() != 1 || words[2][0] < '0' || words[2][0] > '7')
        return Refuse(text, "format: 0 to 7, not " + words[2]);
      state.format = static_cast<std::uint8_t>(words[2][0] - '0');
    } else if (words[2] == "test") {
      // Name, pixels and device change together: the test picture has neither pixels nor device,
      // and a file has pixels but no device.
      state.picture = "test";
      state.image.clear();
      state.device.reset();
    } else if (IsCameraDevicePath(words[2])) {
      std::string fault;
      // The device is opened before anything is replaced, so a failure leaves the old picture in
      // place.
      std::shared_ptr<V4l2Camera> device = V4l2Camera::Open(words[2], &fault);
      if (!device) return Refuse(text, "picture: " + fault);
      state.picture = words[2];
      state.image.clear();  // black until its first frame
      state.device = std::move(device);
    } else {
      std::string fault;
      auto image = ReadPicture(words[2], &fault);
      if (!image) return Refuse(text, "picture: " + fault);
      state.picture = words[2];
      state.image = std::move(*image);
      state.device.reset();
    }
    *text = request;
    return true;
  }
  return Refuse(text, "unknown request: " + request);
}

}  // namespace sim::camera
