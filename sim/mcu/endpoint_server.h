#pragma once
// Serves sequenced-packet endpoints on one thread: takes their connections and hands every
// message to the endpoint's handler, on that thread, one at a time. Nothing polls: the thread
// sleeps until a connection, a message or the stop comes.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

  // Has the thread take every connection and message that clients sent before the call (their send
  // returned), each handled as always; true once they were, false after timeoutMs of the host's
  // clock. A test that made a program write can then count exactly what came.
  bool TakeWhatWasSent(std::uint32_t timeoutMs);

 private:
  struct Endpoint {
    std::string path;
    fs::UniqueFd listener;
    Handler handler;
    std::vector<std::uint8_t> buffer;
    std::vector<fs::UniqueFd> connections;
  };

  enum class Taken { Message, Nothing, Ended };

  void Serve(std::stop_token stop);
  bool TakeConnection(Endpoint& endpoint);  // false when none waited
  Taken TakeMessage(Endpoint& endpoint, int connection);
  void TakeEverythingWaiting();

  std::vector<std::unique_ptr<Endpoint>> endpoints_;
  fs::UniqueFd wake_;  // the stop, or a TakeWhatWasSent
  std::mutex takeLock_;
  std::condition_variable taken_;
  std::uint64_t takesAsked_ = 0, takesDone_ = 0;  // with takeLock_ held
  std::jthread thread_;
};

}  // namespace sim::mcu
