#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for network tests: it records every request
// and answers with whatever the test's handler returns. Connections are served at
// once, each on a thread of a pool that grows while all of its threads are busy;
// every connection is closed after its reply, so WinINet never reuses one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct HttpRequestRecord {
  std::string requestLine;  // "GET /s?wd=... HTTP/1.1"
  std::string method;       // "GET"
  std::string target;       // "/s?wd=..."
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received; value trimmed
  std::string body;
  // First value of the header, name compared ignoring ASCII case; "" if none.
  std::string Header(std::string_view name) const;
};

struct HttpReply {
  std::string raw;              // the exact bytes written back (status line, headers, body)
  bool dropConnection = false;  // close right after writing `raw` (which may be a partial response)
  // When set, called after `raw` is written for the next bytes to send, until it
  // returns false, a send fails (the client hung up) or the server stops: a body
  // that is endless, huge or trickles in without the server holding it whole.
  std::function<bool(std::string& next)> stream = nullptr;
  bool resetConnection = false;  // with dropConnection: reset the connection instead of closing it
};

// How a connection ended, seen from the server: kept for every connection served.
struct ConnectionEnd {
  std::string target;          // of the request it answered ("" when none was read)
  uint64_t bytesSent = 0;      // all that was written back, head included
  bool clientHungUp = false;   // a send failed: the client closed before the reply ended
  uint64_t endedAtMs = 0;      // GetTickCount64() when the server was done with it
};

class LocalHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequestRecord&)>;  // called on server threads
  explicit LocalHttpServer(Handler handler);  // listens on 127.0.0.1 on a port the system picks
  ~LocalHttpServer();                          // stops listening, closes connections, joins threads
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  uint16_t Port() const;
  std::string HostAndPort() const;                  // "127.0.0.1:<port>"
  std::string Url(std::string_view path) const;     // "http://127.0.0.1:<port>" + path
  std::vector<HttpRequestRecord> Requests() const;  // copy, in arrival order (thread-safe)
  // On by default. Off, requests are answered but no longer kept: for benchmarks
  // whose memory is measured over thousands of requests.
  void SetRecording(bool on);
  std::vector<ConnectionEnd> Ends() const;  // copy, in the order the connections ended
  // Waits until `count` connections have ended or `timeoutMs` has passed; the ends.
  std::vector<ConnectionEnd> WaitForEnds(size_t count, unsigned timeoutMs) const;

  // A complete HTTP/1.1 response with Content-Length and "Connection: close".
  // `extraHeaders` are header lines separated (and optionally ended) by CR LF; an
  // empty `contentType` leaves the Content-Type header out.
  static std::string Response(int status, std::string_view body, std::string_view extraHeaders = "",
                              std::string_view contentType = "text/html; charset=utf-8");
  // A 200 reply that declares `declaredLength` body bytes and then sends filler,
  // `chunkBytes` at a time with `pauseMs` before each piece (0: as fast as the client
  // takes it), until the declared end, the client hangs up or the server stops.
  static HttpReply DeclaredFiller(uint64_t declaredLength, size_t chunkBytes, unsigned pauseMs);


 private:
  struct State;  // shared with the server threads
  State* state_;
};

}  // namespace testsupport
