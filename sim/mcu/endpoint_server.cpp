/*
 * Runs one thread that sleeps in poll on an eventfd, the listeners and their connections, and
 * passes what arrives to the handlers. Endpoints are added first, then the thread starts; from
 * then on it alone touches them until Stop has joined it. Stop and TakeWhatWasSent reach the
 * thread by writing to the eventfd. The two take counters under takeLock_ tell a waiting caller
 * when its pass is done.
 */
#include "sim/mcu/endpoint_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>

namespace sim::mcu {
namespace {

// An answer to a client that does not read is given up after this long (host clock), so that one
// stuck client cannot hold the simulator.
constexpr int kAnswerWaitMs = 1000;

// Whether a connection or a message waits at `fd` now (an accept on a listener would block).
bool Readable(int fd) {
  pollfd wait{fd, POLLIN, 0};
  int polled;
  do {
    polled = ::poll(&wait, 1, 0);
  } while (polled < 0 && errno == EINTR);
  // A hang-up or error on `fd` also counts as readable, so the next call on it reports the end; a
  // failed poll counts as nothing waiting.
  return polled > 0;
}

}  // namespace

// Changes endpoints_ without a lock, which is why it must come before Start. The buffer's size is
// the message limit: what is longer reaches the handler cut to it.
bool EndpointServer::Listen(const std::string& path, std::size_t maxMessageBytes, Handler handler) {
  fs::UniqueFd listener = devices::ListenEndpoint(path);
  if (!listener) return false;
  auto endpoint = std::make_unique<Endpoint>();
  endpoint->path = path;
  endpoint->listener = std::move(listener);
  endpoint->handler = std::move(handler);
  endpoint->buffer.resize(maxMessageBytes);
  endpoints_.push_back(std::move(endpoint));
  return true;
}

bool EndpointServer::Start() {
  wake_ = fs::UniqueFd(::eventfd(0, EFD_CLOEXEC));
  if (!wake_) return false;
  thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
  return true;
}

// The stop is requested before the write, so the woken thread sees it; the stop token alone does
// not interrupt poll. The endpoints are cleared only after the join because the thread uses them.
// A handler must not call this: the thread would join itself.
void EndpointServer::Stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_.get(), &one, sizeof one);
    thread_.join();
  }
  for (const auto& endpoint : endpoints_) {
    std::error_code ignored;
    std::filesystem::remove(endpoint->path, ignored);
  }
  endpoints_.clear();
  wake_.Close();
}

// Each call takes a ticket and waits until takesDone_ reaches it. If tickets 1 and 2 are out when
// the thread wakes, one pass sets takesDone_ to 2 and frees both callers. Called from a handler it
// can only time out, since the handler holds up the thread.
bool EndpointServer::TakeWhatWasSent(std::uint32_t timeoutMs) {
  std::unique_lock lock(takeLock_);
  if (!thread_.joinable()) return false;
  const std::uint64_t asked = ++takesAsked_;
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wake_.get(), &one, sizeof one);
  return taken_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return takesDone_ >= asked; });
}

void EndpointServer::Serve(std::stop_token stop) {
  struct Watched {
    Endpoint* endpoint;
    int connection;  // -1: the endpoint's listener
  };
  while (!stop.stop_requested()) {
    std::vector<pollfd> fds{{wake_.get(), POLLIN, 0}};
    // Runs parallel to fds, index by index, with the wake entry at 0. It holds descriptor numbers
    // because a new connection may move the elements of the connections vector.
    std::vector<Watched> watched{{nullptr, -1}};
    for (const auto& endpoint : endpoints_) {
      fds.push_back({endpoint->listener.get(), POLLIN, 0});
      watched.push_back({endpoint.get(), -1});
      for (const fs::UniqueFd& connection : endpoint->connections) {
        fds.push_back({connection.get(), POLLIN, 0});
        watched.push_back({endpoint.get(), connection.get()});
      }
    }
    if (::poll(fds.data(), fds.size(), -1) <= 0) continue;
    if (fds[0].revents != 0) {
      if (stop.stop_requested()) return;
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t ignored = ::read(wake_.get(), &count, sizeof count);
      std::uint64_t asked = 0;
      {
        std::lock_guard lock(takeLock_);
        // Read before the pass: a ticket drawn during it may stand for messages the pass has
        // missed, and its own write wakes the thread again.
        asked = takesAsked_;
      }
      TakeEverythingWaiting();
      {
        std::lock_guard lock(takeLock_);
        takesDone_ = asked;
      }
      taken_.notify_all();
      // The pass may have closed connections, so the polled list is stale and is built anew.
      continue;
    }
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Endpoint& endpoint = *watched[i].endpoint;
      if (watched[i].connection < 0) {
        TakeConnection(endpoint);
      } else if (TakeMessage(endpoint, watched[i].connection) == Taken::Ended) {
        std::erase_if(endpoint.connections, [&](const fs::UniqueFd& fd) { return fd.get() == watched[i].connection; });
      }
    }
  }
}

// Every connection waiting at the listeners, then every message waiting on the connections, in
// the order each connection sent them.
void EndpointServer::TakeEverythingWaiting() {
  for (const auto& endpoint : endpoints_) {
    while (Readable(endpoint->listener.get()) && TakeConnection(*endpoint)) {
    }
    // Ended connections are erased after the loop, since erasing inside it would invalidate its
    // iterator.
    std::vector<int> ended;
    for (const fs::UniqueFd& connection : endpoint->connections) {
      Taken taken;
      while ((taken = TakeMessage(*endpoint, connection.get())) == Taken::Message) {
      }
      if (taken == Taken::Ended) ended.push_back(connection.get());
    }
    std::erase_if(endpoint->connections, [&](const fs::UniqueFd& fd) { return std::ranges::count(ended, fd.get()) != 0; });
  }
}

bool EndpointServer::TakeConnection(Endpoint& endpoint) {
  fs::UniqueFd connection = devices::AcceptEndpoint(endpoint.listener.get());
  if (!connection) return false;
  devices::SetSendTimeout(connection.get(), kAnswerWaitMs);
  endpoint.connections.push_back(std::move(connection));
  return true;
}

EndpointServer::Taken EndpointServer::TakeMessage(Endpoint& endpoint, int connection) {
  const devices::Received got = devices::ReceiveMessage(connection, endpoint.buffer, false);
  switch (got.receipt) {
    case devices::Receipt::NothingYet:
      return Taken::Nothing;
    case devices::Receipt::Closed:
    case devices::Receipt::Failed:
      return Taken::Ended;
    case devices::Receipt::Message:
    case devices::Receipt::TooLong:
      break;
  }
  const std::size_t held = std::min(got.length, endpoint.buffer.size());
  // The bytes lie in the endpoint's one buffer, so they are good only until its next message. With
  // a 4096-byte buffer, a message of 5000 gives 4096 bytes and length 5000.
  endpoint.handler(Incoming{connection, got.receipt, std::span(endpoint.buffer).first(held), got.length});
  return Taken::Message;
}

}  // namespace sim::mcu
