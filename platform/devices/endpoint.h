#pragma once
// The host endpoints between the devices and their peer simulators: unix SOCK_SEQPACKET sockets in
// the unit's run folder, which keep message boundaries, so one write of a program stays one
// message. A path too long for a socket address is reached through its folder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/fs/unique_fd.h"

namespace devices {

// Connects to the endpoint at `path`; an invalid fd (errno set) when nothing listens there.
fs::UniqueFd ConnectEndpoint(const std::string& path);

// Listens at `path`, replacing a socket file that nothing listens on any more. An invalid fd when
// another listener serves the path (errno EADDRINUSE) or the socket cannot be made.
fs::UniqueFd ListenEndpoint(const std::string& path);

// Takes a waiting connection; an invalid fd when none waits.
fs::UniqueFd AcceptEndpoint(int listener);

// Bounds how long a send waits for room at a peer that does not take its messages; a send that
// waited that long fails with EAGAIN.
void SetSendTimeout(int socket, int timeoutMs);

// Sends one message whole, never raising SIGPIPE; false with errno (EPIPE: the peer has gone).
bool SendMessage(int socket, std::span<const std::uint8_t> message);

enum class Receipt {
  Message,     // a whole message in the buffer
  TooLong,     // a message longer than the buffer: its head is in the buffer, the rest is gone
  Closed,      // the peer has gone
  NothingYet,  // without waiting: no message was there
  Failed,      // errno tells
};

struct Received {
  Receipt receipt;
  std::size_t length;  // the message's own length (also for TooLong)
};

// Receives one message; with `wait`, blocks until one comes or the peer goes.
Received ReceiveMessage(int socket, std::span<std::uint8_t> buffer, bool wait);

// Waits until the socket has a message or its peer has gone; false after timeoutMs of the host's
// clock (-1: no limit) or on an error.
bool WaitReadable(int socket, int timeoutMs);

}  // namespace devices
