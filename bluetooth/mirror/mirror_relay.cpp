/*
 * Takes one mirror box event at a time and turns it into module commands: touches become hd, hm
 * and hu lines, keys become hk lines or a request for the HID link. Nothing is relayed unless the
 * display is up, and touches also need the HID link. TouchDownValid carries the verdict on a touch
 * down over to the moves and the release that follow, so a rejected touch down sends no hm or hu.
 */
#include "bluetooth/mirror/mirror_relay.h"

#include <cstring>
#include <string>

#include "bluetooth/bluetooth_shell.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/mirror/box_messages.h"
#include "bluetooth/mirror/hid_calibration.h"
#include "bluetooth/module/module_port.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t TOUCH_DOWN = 1, TOUCH_MOVE = 2, TOUCH_UP = 3;
constexpr std::uint32_t KEY_BACK = 0x1000, KEY_HOME = 0x2000, KEY_SIDE = 0x3000, KEY_HID_CONNECT = 0x4000;
constexpr std::uint32_t KEY_DOWN = 1, KEY_UP = 3;

// "hd"/"hm" + the point relative to the HidArea's top-left corner.
void SendPoint(std::string_view command, const MirrorBoxEvent& event) {
  const HidRect& area = Bt().Mirror.HidArea;
  // The subtraction is done in 64 bits so that extreme coordinates cannot overflow; a touch left
  // of the area goes out negative, as X 40 with Left 100 gives -60.
  const std::int64_t x = std::int64_t{event.X} - area.Left, y = std::int64_t{event.Y} - area.Top;
  SendModuleCommand(std::string(command) + std::to_string(x) + "," + std::to_string(y) + "\r\n");
}

void RelayKey(std::uint32_t code) {
  // A code of 0x2003 splits into KEY_HOME and KEY_UP, which sends hk1,0 to the module and then
  // hyhome to the box.
  const std::uint32_t key = code & 0xF000, state = code & 0x0F;
  if (Bt().HidLinkUp != 1) {
    if (key == KEY_HID_CONNECT) SendModuleCommand("hc1\r\n");
    return;
  }
  if (key == KEY_HID_CONNECT || (state != KEY_DOWN && state != KEY_UP)) return;
  const char digit = key == KEY_BACK ? '2' : key == KEY_HOME ? '1' : key == KEY_SIDE ? '0' : 0;
  if (digit == 0) return;
  const char line[] = {'h', 'k', digit, ',', state == KEY_DOWN ? '1' : '0', '\r', '\n'};
  SendModuleCommand(line, sizeof line);
  if (key == KEY_HOME && state == KEY_UP) SendBoxMessage("hyhome");
}

void TouchDown(const MirrorBoxEvent& event) {
  MirrorState& mirror = Bt().Mirror;
  mirror.TouchDownValid = 1;
  if (mirror.Calibrating) {
    if (!TakeCalibrationTouch(event.X, event.Y)) mirror.TouchDownValid = 0;
  } else if (mirror.HidAreaValid == 0) {
    SendBoxMessage("nor");
    mirror.TouchDownValid = 0;
  } else {
    SendPoint("hd", event);
    mirror.MoveStarted = 0;
  }
}

}  // namespace

int ReadMirrorBoxMsg(MirrorBoxEvent* event) {
  if (!event) return 0;
  // Room for a longer message than an event, so that one is taken off the queue whole.
  std::uint8_t bytes[64] = {};
  std::uint32_t length = 0;
  if (!kernel::ReadQueue(Queues().MirrorBoxQueue, bytes, sizeof bytes, &length, 0)) return 0;
  if (length != sizeof(MirrorBoxEvent)) {
    DebugOut(u"[BBT] a mirror box event of " + DebugNumber(length) + u" bytes is dropped\r\n");
    return 0;
  }
  std::memcpy(event, bytes, sizeof *event);
  return 1;
}

void RelayMirrorBoxEvent(const MirrorBoxEvent& event) {
  BtState& bt = Bt();
  MirrorState& mirror = bt.Mirror;
  if (bt.MirrorDisplayUp != 1) return;
  // Keys branch off before the link check because KEY_HID_CONNECT has to work while the HID link
  // is down.
  if (event.Event & 0xFF00) return RelayKey(event.Event);
  if (bt.HidLinkUp != 1) return;
  switch (event.Event & 0x0F) {
    case TOUCH_DOWN:
      TouchDown(event);
      break;
    case TOUCH_MOVE:
      if (mirror.Calibrating || !mirror.TouchDownValid) break;
      // The first move after a touch down is only noted, not sent; the release still sends its own
      // point before hu.
      if (!mirror.MoveStarted) {
        mirror.MoveStarted = 1;
      } else {
        SendPoint("hm", event);
      }
      break;
    case TOUCH_UP:
      if (mirror.Calibrating || !mirror.TouchDownValid) break;
      SendPoint("hm", event);
      SendModuleCommand("hu\r\n");
      break;
    default: break;
  }
}

}  // namespace bluetooth
