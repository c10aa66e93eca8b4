#pragma once
// The phone-mirroring box behind the Bluetooth module, and the module's HID and data links to it,
// as the lines on the module's port show them. Free of any transport: each line the program sends
// (without its CR LF) and each control event gives the bytes the module sends back. The box's
// messages are "H#", a tag, a length byte, the text and CR LF; the program's messages to it are
// "h#", a tag and the text.
//
// It answers "hc1" and "hc0" with HC1 and HC0; reports DC1, DC0 and HDMI0/1/2 when told; plays the
// box's side of a calibration (NR and HJR, then HJ1 to HJ5 as the "hj" prompts come, HJOK after
// "hjok"); and sends a file as an upload: UPD, UPS after "upd", US0 after "ue", the STUP frame
// after "ups", each data frame (at most 1013 bytes) after the acknowledgement of the one before,
// UPCOK after "upc".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim::btmodule {

inline constexpr std::size_t kUploadFrameBytes = 1013;

// How an upload goes wrong on purpose.
struct UploadFaults {
  std::optional<std::uint32_t> badChecksumFrame;  // this data frame (1 the first) carries a wrong checksum
  bool wrongTotalSum = false;                     // UPD announces a sum one above the file's
  std::optional<std::uint32_t> stopAfterFrame;    // no data frame after this one
  bool noConfirmation = false;                    // no UPCOK after "upc"
  bool framesAfterAbort = false;                  // after "upe" the next data frame is sent anyway
};

class MirrorBoxModel {
 public:
  // The replies to one line from the program; none for a line the box and links do not answer.
  std::vector<std::string> Answer(const std::string& line);

  // A box message with the tag given.
  static std::string BoxMessage(const std::string& text, std::uint8_t tag);

  // Control events: the module's and the box's reports, a calibration, an upload.
  std::vector<std::string> Calibrate(std::uint32_t width, std::uint32_t height, std::uint32_t markX,
                                     std::uint32_t markY);
  std::vector<std::string> Upload(std::vector<std::uint8_t> file, const UploadFaults& faults);

 private:
  std::string DataFrame(std::uint32_t index) const;  // 0 the first
  std::vector<std::string> NextFrame();

  bool calibrating_ = false;
  std::vector<std::uint8_t> file_;
  UploadFaults faults_;
  bool uploading_ = false;
  std::uint32_t nextFrame_ = 0;
};

}  // namespace sim::btmodule
