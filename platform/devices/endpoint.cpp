#include "platform/devices/endpoint.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace devices {
namespace {

// The socket address of `path`. A path longer than an address holds is named through an open
// descriptor of its folder (/proc/self/fd/N/name), which `folder` keeps open for the call.
bool MakeAddress(const std::string& path, sockaddr_un* address, fs::UniqueFd* folder) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  std::string name = path;
  if (name.size() >= sizeof address->sun_path) {
    const std::filesystem::path host(path);
    *folder = fs::UniqueFd(::open(host.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!*folder) return false;
    name = "/proc/self/fd/" + std::to_string(folder->get()) + "/" + host.filename().string();
    if (name.size() >= sizeof address->sun_path) {
      errno = ENAMETOOLONG;
      return false;
    }
  }
  std::memcpy(address->sun_path, name.data(), name.size());
  return true;
}

fs::UniqueFd NewSocket() { return fs::UniqueFd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0)); }

int Connect(int socket, const std::string& path) {
  sockaddr_un address;
  fs::UniqueFd folder;
  if (!MakeAddress(path, &address, &folder)) return -1;
  int result;
  do {
    result = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result < 0 && errno == EINTR);
  return result;
}

int Bind(int socket, const std::string& path) {
  sockaddr_un address;
  fs::UniqueFd folder;
  if (!MakeAddress(path, &address, &folder)) return -1;
  return ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

}  // namespace

fs::UniqueFd ConnectEndpoint(const std::string& path) {
  fs::UniqueFd socket = NewSocket();
  if (!socket || Connect(socket.get(), path) != 0) return {};
  return socket;
}

fs::UniqueFd ListenEndpoint(const std::string& path) {
  fs::UniqueFd socket = NewSocket();
  if (!socket) return {};
  if (Bind(socket.get(), path) != 0) {
    if (errno != EADDRINUSE) return {};
    // A socket file is there: taken over only when nothing answers on it.
    if (ConnectEndpoint(path)) {
      errno = EADDRINUSE;
      return {};
    }
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    if (Bind(socket.get(), path) != 0) return {};
  }
  if (::listen(socket.get(), SOMAXCONN) != 0) return {};
  return socket;
}

fs::UniqueFd AcceptEndpoint(int listener) {
  int accepted;
  do {
    accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
  } while (accepted < 0 && errno == EINTR);
  if (accepted < 0) return {};
  // Sends block (a full peer holds the writer, as a full serial line does); receives say whether they wait.
  const int flags = ::fcntl(accepted, F_GETFL);
  ::fcntl(accepted, F_SETFL, flags & ~O_NONBLOCK);
  return fs::UniqueFd(accepted);
}

void SetSendTimeout(int socket, int timeoutMs) {
  const timeval timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool SendMessage(int socket, std::span<const std::uint8_t> message) {
  ssize_t sent;
  do {
    sent = ::send(socket, message.data(), message.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) return false;
  if (static_cast<std::size_t>(sent) != message.size()) {
    errno = EMSGSIZE;  // a sequenced-packet socket sends a message whole or not at all
    return false;
  }
  return true;
}

Received ReceiveMessage(int socket, std::span<std::uint8_t> buffer, bool wait) {
  iovec part{buffer.data(), buffer.size()};
  msghdr header{};
  header.msg_iov = &part;
  header.msg_iovlen = 1;
  ssize_t length;
  do {
    length = ::recvmsg(socket, &header, MSG_TRUNC | MSG_CMSG_CLOEXEC | (wait ? 0 : MSG_DONTWAIT));
  } while (length < 0 && errno == EINTR);
  if (length < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {Receipt::NothingYet, 0};
    if (errno == ECONNRESET) return {Receipt::Closed, 0};
    return {Receipt::Failed, 0};
  }
  // The links never send empty messages, so 0 is the peer's end.
  if (length == 0) return {Receipt::Closed, 0};
  const auto size = static_cast<std::size_t>(length);
  if ((header.msg_flags & MSG_TRUNC) != 0 || size > buffer.size()) return {Receipt::TooLong, size};
  return {Receipt::Message, size};
}

bool WaitReadable(int socket, int timeoutMs) {
  pollfd entry{socket, POLLIN, 0};
  int result;
  do {
    result = ::poll(&entry, 1, timeoutMs);
  } while (result < 0 && errno == EINTR);
  return result > 0;
}

}  // namespace devices
