// The tests' own HTTP server must stop at once whatever its clients do: a server
// that waits for a client keeps the test's process from ending.
#include <winsock2.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "doctest.h"
#include "tests/support/local_http_server.h"

using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

// A client connection that does nothing more than the case asks for.
struct IdleClient {
  explicit IdleClient(uint16_t port) : socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    connected = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~IdleClient() { closesocket(socket); }
  IdleClient(const IdleClient&) = delete;
  IdleClient& operator=(const IdleClient&) = delete;
  SOCKET socket;
  bool connected = false;
};

}  // namespace

TEST_CASE("the server stops at once while a client sends nothing or reads nothing") {
  struct Case {
    const char* client;
    bool sendsRequest;
  };
  const Case cases[] = {
      {"never sends its request", false},
      {"never reads the endless reply", true},
  };
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  for (const Case& c : cases) {
    const std::string client = c.client;
    CAPTURE(client);
    std::atomic<int> chunksSent{0};
    auto server = std::make_unique<LocalHttpServer>([&chunksSent](const HttpRequestRecord&) {
      HttpReply reply{"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n"};
      reply.stream = [&chunksSent](std::string& next) {
        next.assign(64 * 1024, 'x');
        ++chunksSent;
        return true;
      };
      return reply;
    });
    IdleClient idle(server->Port());
    REQUIRE(idle.connected);
    if (c.sendsRequest) {
      const std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
      send(idle.socket, request.data(), static_cast<int>(request.size()), 0);
      // Both ends' buffers fill up; then the server waits for the client to read.
      int seen = -1;
      while (seen != chunksSent.load()) {
        seen = chunksSent.load();
        Sleep(300);
      }
      CHECK(seen > 0);
    } else {
      Sleep(300);
    }

    auto stopped = std::make_shared<std::atomic<bool>>(false);
    std::thread stopping([server = std::move(server), stopped]() mutable {
      server.reset();
      *stopped = true;
    });
    for (int waited = 0; waited < 10000 && !*stopped; waited += 50) Sleep(50);
    CHECK(*stopped);
    // A server that never stops is left behind: the process ends under it.
    if (*stopped) stopping.join(); else stopping.detach();
  }
  WSACleanup();
}
