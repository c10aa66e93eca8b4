#pragma once
// The mirror box's side of BlueTooth driven as its threads drive it: box messages ("H#") and
// module replies through the parser, MirrorBoxEvents written to "MIRRORBOX_QUEUE_NAME" and taken by
// the shell's wait-object hook, the launcher notices read off "BLUETOOTH_QUEUE_NAME", and the
// microcontroller's current frame written into "CommMapFile". Timers are fired by the test.
#include <filesystem>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/module/tests/link_fixture.h"
#include "framework/bt_queue.h"
#include "framework/mirror_box_queue.h"
#include "platform/kernel/handle.h"

namespace bluetooth::testing {

class MirrorTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    if (HasFatalFailure()) return;
    Queues().MirrorBoxQueue = OpenMirrorBoxQueue(kernel::QueueEnd::Read);
    touchWriter_ = OpenMirrorBoxQueue(kernel::QueueEnd::Write);
    Queues().LauncherQueue = OpenBtQueue(kernel::QueueEnd::Write);
    noticeReader_ = OpenBtQueue(kernel::QueueEnd::Read);
    ASSERT_NE(Queues().MirrorBoxQueue, kernel::kNoHandle);
    ASSERT_NE(touchWriter_, kernel::kNoHandle);
    ASSERT_NE(noticeReader_, kernel::kNoHandle);
    std::filesystem::create_directories(Nand() / "VRN" / "Skin");
    SetFrame(0x50, 0);
  }

  void TearDown() override {
    for (kernel::Handle* handle : {&Queues().MirrorBoxQueue, &Queues().LauncherQueue, &touchWriter_, &noticeReader_}) {
      if (*handle != kernel::kNoHandle) kernel::CloseHandle(*handle);
      *handle = kernel::kNoHandle;
    }
    for (std::uint32_t id = 1; id <= 46; ++id) KillBtTimer(id);
    LinkTest::TearDown();
  }

  std::filesystem::path Nand() const { return std::filesystem::path(unit_.root()) / "NandStore"; }

  // The microcontroller's current record: its ModeCode and source type.
  static void SetFrame(std::uint8_t mode, std::uint8_t sourceType) {
    McuStateRecord& record = reinterpret_cast<CommMapFile*>(pixbase::CommMap())->McuState;
    record.LengthMinusOne = 0x43;
    record.ModeCode = mode;
    record[MCU_BYTE_SOURCE_TYPE] = sourceType;
  }

  // A box message as the module carries it: "H#", tag, length, text, CR LF.
  static void Box(std::string_view text, std::uint8_t tag = 1) {
    std::string bytes = "H#";
    bytes += static_cast<char>(tag);
    bytes += static_cast<char>(text.size());
    bytes += text;
    bytes += "\r\n";
    ParseModuleData(0, reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()));
  }

  // A line to the box as the module receives it.
  static std::string ToBox(std::string_view text, std::uint8_t tag = 1) {
    return std::string("h#") + static_cast<char>(tag) + std::string(text);
  }

  // One message on the mirror box queue, taken and relayed as the receive thread does it.
  void Touch(std::uint32_t event, std::int32_t x = 0, std::int32_t y = 0) {
    const MirrorBoxEvent message{event, x, y};
    ASSERT_TRUE(kernel::WriteQueue(touchWriter_, &message, sizeof message, 0));
    BLUETOOTH_SHELL.Hooks.OnWaitObject(0);
  }
  void WriteRaw(const void* bytes, std::uint32_t length) {
    ASSERT_TRUE(kernel::WriteQueue(touchWriter_, bytes, length, 0));
    BLUETOOTH_SHELL.Hooks.OnWaitObject(0);
  }

  // The launcher notices posted since the last call: (number, first parameter).
  std::vector<std::pair<std::uint8_t, std::uint8_t>> Notices() {
    std::vector<std::pair<std::uint8_t, std::uint8_t>> notices;
    LauncherCommand command{};
    std::uint32_t length = 0;
    while (kernel::ReadQueue(noticeReader_, &command, sizeof command, &length, 0)) {
      notices.emplace_back(static_cast<std::uint8_t>(command.Code & 0xFF), static_cast<std::uint8_t>(command.Param0));
    }
    return notices;
  }

  // The links up as the module and the box report them.
  void LinksUp(bool hid = true, bool display = true) {
    Bt().HidLinkUp = hid ? 1 : 0;
    Bt().MirrorDisplayUp = display ? 1 : 0;
  }

  kernel::Handle touchWriter_ = kernel::kNoHandle;
  kernel::Handle noticeReader_ = kernel::kNoHandle;
};

}  // namespace bluetooth::testing
