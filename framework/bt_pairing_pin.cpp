/*
 * Takes the PIN from the registry and falls back to the default on every failure, so the caller
 * never gets an empty string.
 */
#include "framework/bt_pairing_pin.h"

#include "framework/debug_out.h"
#include "platform/fs/registry.h"

std::u16string ReadBtPairingPin() {
  auto key = fs::RegistryKey::Create(BT_PAIRING_KEY);
  if (!key) {
    DebugOut(u"ReadBtPairingPin -- no registry key\r\n");
    return std::u16string(BT_PAIRING_PIN_DEFAULT);
  }
  std::u16string pin;
  // The room is in bytes: (16 + 1) * 2 = 34, with the last unit for the terminating zero.
  const std::size_t room = (BT_PAIRING_PIN_MAX_UNITS + 1) * sizeof(char16_t);
  if (key->ReadString(BT_PAIRING_PIN_VALUE, pin, room) == fs::RegResult::Ok && !pin.empty()) return pin;
  if (key->WriteString(BT_PAIRING_PIN_VALUE, BT_PAIRING_PIN_DEFAULT) != fs::RegResult::Ok) {
    DebugOut(u"ReadBtPairingPin -- cannot store the default PIN\r\n");
  }
  return std::u16string(BT_PAIRING_PIN_DEFAULT);
}
