#pragma once
// The launcher's commands to BlueTooth and Movix through the AppCommandBlock at "CommMapFile"+0xA00:
// kind 3 and the command, followed by an image of the master copy.
//
// Both programs share the one block, and BlueTooth never answers. So before each write the launcher
// waits, at most APP_COMMAND_TAKE_TIMEOUT_MS, until the program that the command still pending there
// addresses has taken it: a Movix command does not overwrite an unread BlueTooth one. It does not
// wait for a program that is not ready or whose process has ended.

#include <cstdint>

// How long a new command waits for the previous one to be taken, and how often it looks.
inline constexpr std::uint32_t APP_COMMAND_TAKE_TIMEOUT_MS = 300;
inline constexpr std::uint32_t APP_COMMAND_TAKE_POLL_MS = 2;

// How long SendAvStop and SendAvChannel wait for Movix's answer (the SyncEvent).
inline constexpr std::uint32_t AV_ANSWER_TIMEOUT_MS = 300;

// Movix: stop the audio/video layer (0xFFA60400). Resets the SyncEvent, writes the command, sets
// Movix's event and waits for the SyncEvent at most 300 ms; the outcome is not looked at.
void SendAvStop();

// Movix: select video channel `channel` (0xFFA70400 + the channel's low byte); as SendAvStop.
void SendAvChannel(std::uint32_t channel);

// Movix: video request (0xFFA80401). Writes the command and sets Movix's event; no reset and no
// wait: the answer comes as LauncherCommand 0x401.
void SendAvVideoRequest();

// BlueTooth: a command with an image of the master copy whose flag word is `flagWord` (the master's
// own, or the one the 0x13 refresh and the factory reset attach); sets BlueTooth's event. There is no
// answer to wait for; the sleeps the callers make after some commands are theirs.
void SendBtCommand(std::uint32_t command, std::uint32_t flagWord);
