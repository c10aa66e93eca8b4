#pragma once
// The module's init handshake: "so", then SO → "snQLM604", SN → "sv1", SV → "sp" + PIN, SP → (20 ms)
// "qf", SF → "qa" (the version goes to the launcher), QA → the option line "ss", SS: configured.
// Timer 33 repeats "so" until SO comes; timer 45 repeats the current step's command every second.
// Also the module's status replies PFree and PFreeD.
#include <cstdint>
#include <span>

#include "bluetooth/module/module_port.h"

namespace bluetooth {

// A reply line as the parser hands it over: its bytes with CR LF.
using ReplyBytes = std::span<const std::uint8_t>;

void SendDeviceName();
void SendModuleOptions();
// "sp" and the pairing PIN when it is four ASCII digits, else "sp2947" with a debug line.
void SendPairingPin();

// Sends "so" and arms timer 33: the handshake (re)starts.
void StartHandshake();

void OnReplySO(ReplyBytes line);
void OnReplySN(ReplyBytes line);
void OnReplySV(ReplyBytes line);
void OnReplySP(ReplyBytes line);
void OnReplySF(ReplyBytes line);
void OnReplyQA(ReplyBytes line);
void OnReplySS(ReplyBytes line);
void OnReplyPFree(ReplyBytes line);

// Timer 45: the command of the current step again.
void RepeatHandshakeStep();
// Timer 25 after PFreeD: the handshake again; the HID link is reported down once per run.
void OnModuleResetTimer();

// A decimal number of a payload, digit by digit up to the CR; saturates at the largest value.
std::uint32_t PayloadNumber(ReplyBytes payload);

}  // namespace bluetooth
