#pragma once
// The Bluetooth pairing PIN of the unit: one value of the unit's registry, shared by Setting (which
// shows it) and BlueTooth (which gives it to its module). A unit without the value gets the
// default written at the first read.

#include <string>
#include <string_view>

inline constexpr std::u16string_view BT_PAIRING_KEY = u"\\Bluetooth";
inline constexpr std::u16string_view BT_PAIRING_PIN_VALUE = u"PairingPin";
inline constexpr std::u16string_view BT_PAIRING_PIN_DEFAULT = u"2947";
inline constexpr std::size_t BT_PAIRING_PIN_MAX_UNITS = 16;

// The configured PIN. A missing, empty or overlong value is (re)written with the default, which is
// then returned; a registry that cannot be written still gives the default (with a debug line).
std::u16string ReadBtPairingPin();
