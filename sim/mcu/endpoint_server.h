#pragma once
// Serves sequenced-packet endpoints on one thread: takes their connections and hands every
// message to the endpoint's handler, on that thread, one at a time. Nothing polls: the thread
// sleeps until a connection, a message or the stop comes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/devices/endpoint.h"
#include "platform/fs/unique_fd.h"

namespace sim::mcu {

struct Incoming {
  int connection;            // to answer on
  devices::Receipt receipt;  // Message, or TooLong with the message's head
  std::span<const std::uint8_t> bytes;
  std::size_t length;  // the message's own length
};

class EndpointServer {
 public:
  using Handler = std::function<void(const Incoming&)>;

  EndpointServer() = default;
  ~EndpointServer() { Stop(); }
  EndpointServer(const EndpointServer&) = delete;
  EndpointServer& operator=(const EndpointServer&) = delete;

  // Listens at `path` for messages of up to maxMessageBytes (before Start). False with errno
  // (EADDRINUSE: another server listens there).
  bool Listen(const std::string& path, std::size_t maxMessageBytes, Handler handler);

  bool Start();
  // Ends the thread, closes the connections and the listeners and removes their socket files.
  void Stop();

 private:
  struct Endpoint {
    std::string path;
    fs::UniqueFd listener;
    Handler handler;
    std::vector<std::uint8_t> buffer;
    std::vector<fs::UniqueFd> connections;
  };

  void Serve(std::stop_token stop);
  void TakeConnection(Endpoint& endpoint);
  // False when the connection has ended.
  bool TakeMessage(Endpoint& endpoint, int connection);

  std::vector<std::unique_ptr<Endpoint>> endpoints_;
  fs::UniqueFd wake_;
  std::jthread thread_;
};

}  // namespace sim::mcu
