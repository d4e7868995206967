#include "tests/support/local_http_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>
#include <set>
#include <thread>

namespace testsupport {
namespace {

constexpr size_t kMaxHeadBytes = 1 << 20;

// Owns one socket; closed exactly once.
class Socket {
 public:
  Socket() = default;
  explicit Socket(SOCKET handle) : handle_(handle) {}
  ~Socket() { Close(); }
  Socket(Socket&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_SOCKET)) {}
  Socket& operator=(Socket&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, INVALID_SOCKET);
    }
    return *this;
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  SOCKET Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_SOCKET; }
  void Close() {
    if (handle_ != INVALID_SOCKET) closesocket(std::exchange(handle_, INVALID_SOCKET));
  }

 private:
  SOCKET handle_ = INVALID_SOCKET;
};

char LowerByte(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + 32) : ch; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerByte(a[i]) != LowerByte(b[i])) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  return value;
}

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Connection sockets do not block: a client that stops reading (or never writes)
// must not keep a connection thread in send or recv once the server is stopping.
// Shutting the socket down does not end such a call everywhere (not under Wine).
constexpr long kStopCheckMicroseconds = 100000;

// Waits until `socket` can be read or written; false once the server is stopping or
// the socket failed.
bool WaitUntilReady(SOCKET socket, bool write, const std::atomic<bool>& stopping) {
  while (!stopping) {
    fd_set ready;
    FD_ZERO(&ready);
    FD_SET(socket, &ready);
    timeval wait{0, kStopCheckMicroseconds};
    const int result = select(0, write ? nullptr : &ready, write ? &ready : nullptr, nullptr, &wait);
    if (result > 0) return true;
    if (result < 0) return false;
  }
  return false;
}

// recv that gives up when the server stops; what recv returns otherwise.
int ReceiveSome(SOCKET socket, char* buffer, int size, const std::atomic<bool>& stopping) {
  for (;;) {
    const int got = recv(socket, buffer, size, 0);
    if (got >= 0 || WSAGetLastError() != WSAEWOULDBLOCK) return got;
    if (!WaitUntilReady(socket, false, stopping)) return -1;
  }
}

bool SendAll(SOCKET socket, std::string_view data, const std::atomic<bool>& stopping,
             uint64_t& bytesSent) {
  while (!data.empty()) {
    const int chunk = static_cast<int>(std::min<size_t>(data.size(), 1 << 20));
    const int sent = send(socket, data.data(), chunk, 0);
    if (sent < 0 && WSAGetLastError() == WSAEWOULDBLOCK) {
      if (!WaitUntilReady(socket, true, stopping)) return false;
      continue;
    }
    if (sent <= 0) return false;
    bytesSent += static_cast<uint64_t>(sent);
    data.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// Parses the head (up to, not including, the blank line) into `record`.
void ParseHead(std::string_view head, HttpRequestRecord& record) {
  size_t lineEnd = head.find("\r\n");
  record.requestLine = std::string(head.substr(0, lineEnd));
  const size_t firstSpace = record.requestLine.find(' ');
  const size_t lastSpace = record.requestLine.rfind(' ');
  record.method = record.requestLine.substr(0, firstSpace);
  if (firstSpace != std::string::npos) {
    const size_t targetEnd = lastSpace > firstSpace ? lastSpace : record.requestLine.size();
    record.target = record.requestLine.substr(firstSpace + 1, targetEnd - firstSpace - 1);
  }
  while (lineEnd != std::string_view::npos) {
    const size_t lineStart = lineEnd + 2;
    lineEnd = head.find("\r\n", lineStart);
    const std::string_view line = head.substr(lineStart, lineEnd == std::string_view::npos
                                                             ? std::string_view::npos
                                                             : lineEnd - lineStart);
    const size_t colon = line.find(':');
    if (line.empty() || colon == std::string_view::npos) continue;
    record.headers.emplace_back(std::string(line.substr(0, colon)),
                                std::string(TrimBlanks(line.substr(colon + 1))));
  }
}

size_t ContentLength(const HttpRequestRecord& record) {
  const std::string value = record.Header("Content-Length");
  size_t length = 0;
  for (const char ch : value) {
    if (ch < '0' || ch > '9') break;
    length = length * 10 + static_cast<size_t>(ch - '0');
    if (length > (size_t{1} << 31)) break;
  }
  return length;
}

}  // namespace

struct LocalHttpServer::State {
  Handler handler;
  Socket listener;
  uint16_t port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<bool> recording{true};

  mutable std::mutex mutex;  // guards everything below
  std::vector<HttpRequestRecord> requests;
  std::vector<ConnectionEnd> ends;
  // Every thread waits in accept and serves the connection it takes. A new one is
  // started when the last idle one takes a connection, so connections arriving
  // together are served together, as by a real server, and none waits behind the
  // start of a thread for another.
  std::list<std::thread> threads;
  int idleThreads = 0;
  std::set<SOCKET> openConnections;

  void StartThread();  // with `mutex` held
  void AcceptAndServe();
  void Serve(Socket connection);
  bool ReadRequest(SOCKET socket, HttpRequestRecord& record);
};

bool LocalHttpServer::State::ReadRequest(SOCKET socket, HttpRequestRecord& record) {
  std::string received;
  char buffer[65536];
  size_t headEnd;
  while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
    if (received.size() > kMaxHeadBytes) return false;
    const int got = ReceiveSome(socket, buffer, static_cast<int>(sizeof buffer), stopping);
    if (got <= 0) return false;
    received.append(buffer, static_cast<size_t>(got));
  }
  ParseHead(std::string_view(received).substr(0, headEnd), record);
  const size_t length = ContentLength(record);
  record.body = received.substr(headEnd + 4);
  while (record.body.size() < length) {
    const int got = ReceiveSome(socket, buffer, static_cast<int>(sizeof buffer), stopping);
    if (got <= 0) break;
    record.body.append(buffer, static_cast<size_t>(got));
  }
  if (record.body.size() > length) record.body.resize(length);
  return true;
}

void LocalHttpServer::State::Serve(Socket connection) {
  HttpRequestRecord record;
  ConnectionEnd end;
  if (ReadRequest(connection.Get(), record)) {
    end.target = record.target;
    if (recording) {
      std::lock_guard lock(mutex);
      requests.push_back(record);
    }
    const HttpReply reply = handler(record);
    bool sent = SendAll(connection.Get(), reply.raw, stopping, end.bytesSent);
    std::string next;
    while (sent && reply.stream && !stopping && reply.stream(next)) {
      sent = SendAll(connection.Get(), next, stopping, end.bytesSent);
      next.clear();
    }
    end.clientHungUp = !sent && !stopping;
    if (reply.dropConnection && reply.resetConnection) {
      // No linger: closing sends a reset rather than the orderly end.
      const linger abort{1, 0};
      setsockopt(connection.Get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&abort), sizeof abort);
    }
    if (!reply.dropConnection) {
      // Half-close and wait for the client to hang up, so closing cannot reset
      // the connection before the client has read the whole reply.
      shutdown(connection.Get(), SD_SEND);
      char sink[4096];
      while (ReceiveSome(connection.Get(), sink, static_cast<int>(sizeof sink), stopping) > 0) {
      }
    }
  }
  end.endedAtMs = GetTickCount64();
  std::lock_guard lock(mutex);
  ends.push_back(std::move(end));
  openConnections.erase(connection.Get());
  connection.Close();
}

void LocalHttpServer::State::StartThread() {
  ++idleThreads;
  threads.emplace_back([this] { AcceptAndServe(); });
}

void LocalHttpServer::State::AcceptAndServe() {
  for (;;) {
    Socket connection(accept(listener.Get(), nullptr, nullptr));
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      if (!connection.Valid()) continue;
      --idleThreads;
      if (idleThreads == 0) StartThread();
      openConnections.insert(connection.Get());
    }
    u_long nonBlocking = 1;
    ioctlsocket(connection.Get(), FIONBIO, &nonBlocking);
    Serve(std::move(connection));
    std::lock_guard lock(mutex);
    ++idleThreads;
  }
}

std::string HttpRequestRecord::Header(std::string_view name) const {
  for (const auto& [headerName, value] : headers) {
    if (EqualsIgnoringCase(headerName, name)) return value;
  }
  return {};
}

LocalHttpServer::LocalHttpServer(Handler handler) : state_(new State) {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  state_->handler = std::move(handler);
  state_->listener = Socket(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (bind(state_->listener.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      listen(state_->listener.Get(), SOMAXCONN) == 0) {
    int length = sizeof address;
    getsockname(state_->listener.Get(), reinterpret_cast<sockaddr*>(&address), &length);
    state_->port = ntohs(address.sin_port);
  }
  std::lock_guard lock(state_->mutex);
  state_->StartThread();
}

LocalHttpServer::~LocalHttpServer() {
  // Closing the listener ends every blocked accept; shutting connections down ends
  // their blocked reads. Each thread closes its own connection. Once `stopping` is
  // set no thread starts another, so the list taken here is all of them.
  std::list<std::thread> threads;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->listener.Close();
    for (const SOCKET socket : state_->openConnections) shutdown(socket, SD_BOTH);
    threads.swap(state_->threads);
  }
  for (std::thread& thread : threads) thread.join();
  delete state_;
  WSACleanup();
}

uint16_t LocalHttpServer::Port() const { return state_->port; }

std::string LocalHttpServer::HostAndPort() const {
  return "127.0.0.1:" + std::to_string(state_->port);
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return "http://" + HostAndPort() + std::string(path);
}

std::vector<HttpRequestRecord> LocalHttpServer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

void LocalHttpServer::SetRecording(bool on) { state_->recording = on; }

std::vector<ConnectionEnd> LocalHttpServer::Ends() const {
  std::lock_guard lock(state_->mutex);
  return state_->ends;
}

std::vector<ConnectionEnd> LocalHttpServer::WaitForEnds(size_t count, unsigned timeoutMs) const {
  const ULONGLONG until = GetTickCount64() + timeoutMs;
  for (;;) {
    std::vector<ConnectionEnd> ends = Ends();
    if (ends.size() >= count || GetTickCount64() >= until) return ends;
    Sleep(10);
  }
}

HttpReply LocalHttpServer::DeclaredFiller(uint64_t declaredLength, size_t chunkBytes,
                                          unsigned pauseMs) {
  HttpReply reply;
  reply.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
              std::to_string(declaredLength) + "\r\n\r\n";
  reply.stream = [left = declaredLength, chunkBytes, pauseMs](std::string& next) mutable {
    if (left == 0) return false;
    if (pauseMs > 0) Sleep(pauseMs);
    next.assign(static_cast<size_t>(std::min<uint64_t>(left, chunkBytes)), 'x');
    left -= next.size();
    return true;
  };
  return reply;
}

std::string LocalHttpServer::Response(int status, std::string_view body,
                                      std::string_view extraHeaders, std::string_view contentType) {
  std::string raw = "HTTP/1.1 " + std::to_string(status) + " " + ReasonPhrase(status) + "\r\n";
  if (!contentType.empty()) {
    raw += "Content-Type: ";
    raw += contentType;
    raw += "\r\n";
  }
  raw += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  raw += "Connection: close\r\n";
  if (!extraHeaders.empty()) {
    raw += extraHeaders;
    if (extraHeaders.size() < 2 || extraHeaders.substr(extraHeaders.size() - 2) != "\r\n")
      raw += "\r\n";
  }
  raw += "\r\n";
  raw += body;
  return raw;
}

}  // namespace testsupport
