// HTTP answers from a local server, mutated (status lines garbled, headers cut,
// chunk sizes and Content-Length lying both ways), through the request routine: it
// returns within its limits and never hands back more than its body limit.
#include <mutex>

#include "tests/support/local_http_server.h"
#include "text/gbk_text.h"
#include "tools/fuzz/fuzz_round.h"
#include "web/web_request.h"

namespace fuzz {
namespace {

const std::string kBody = "<html><body>" + std::string(3000, 'x') + "</body></html>";

std::string Chunked(std::string_view body) {
  std::string chunks;
  for (size_t at = 0; at < body.size(); at += 1000) {
    const std::string_view piece = body.substr(at, 1000);
    char size[16];
    std::snprintf(size, sizeof(size), "%zx\r\n", piece.size());
    chunks += size;
    chunks += piece;
    chunks += "\r\n";
  }
  return chunks + "0\r\n\r\n";
}

std::vector<std::string> ValidAnswers() {
  return {
      testsupport::LocalHttpServer::Response(200, kBody),
      "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
          Chunked(kBody),
      "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n" + kBody,
      testsupport::LocalHttpServer::Response(404, "not here"),
      testsupport::LocalHttpServer::Response(200, kBody, "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2"),
  };
}

MutationVocabulary HttpVocabulary() {
  return {{"\r\n", "\r\n\r\n", "\n", "HTTP/1.1 ", "200 OK", "Content-Length: 0\r\n", "Content-Length: 99999999\r\n",
           "Content-Length: -1\r\n", "Content-Length: 18446744073709551616\r\n", "Transfer-Encoding: chunked\r\n",
           "FFFFFFFF\r\n", "0\r\n\r\n", "zz\r\n", "1000\r\n", "Set-Cookie: ", ": ", " "}};
}

// A lie in the framing of a valid answer, on top of the byte-level mutations.
std::string LieAboutLength(std::string answer, Generator& random) {
  const size_t length = answer.find("Content-Length: ");
  if (length != std::string::npos) {
    const size_t end = answer.find("\r\n", length);
    static constexpr std::string_view kLengths[] = {"0", "1", "2999", "3100", "5000000", "4294967295",
                                                    "2147483648", "abc", ""};
    answer.replace(length + 16, end - length - 16, kLengths[random.Below(std::size(kLengths))]);
  }
  const size_t chunk = answer.find("\r\n\r\n3e8\r\n");
  if (chunk != std::string::npos) {
    static constexpr std::string_view kSizes[] = {"0", "1", "3e7", "3e9", "fffff", "ffffffffffffffff", "-1", "g"};
    answer.replace(chunk + 4, 3, kSizes[random.Below(std::size(kSizes))]);
  }
  return answer;
}

// No mutation may turn an answer into a redirect: the client must never be sent
// to any address but the local server's.
std::string WithoutRedirects(std::string answer) {
  const std::string lower = text::LowerAscii(answer);
  for (size_t at = lower.find("location"); at != std::string::npos; at = lower.find("location", at + 1)) {
    answer.replace(at, 8, "xxxxxxxx");
  }
  return answer;
}

class AnswerServer {
 public:
  AnswerServer()
      : server_([this](const testsupport::HttpRequestRecord&) {
          std::lock_guard lock(mutex_);
          return testsupport::HttpReply{answer_, true, nullptr};
        }) {
    server_.SetRecording(false);
  }
  void Set(std::string answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  std::string Address() const { return "http://" + server_.HostAndPort() + "/page"; }

 private:
  std::mutex mutex_;
  std::string answer_;
  testsupport::LocalHttpServer server_;
};

web::RequestLimits FuzzLimits() {
  web::RequestLimits limits;
  limits.connectTimeoutMs = 2000;
  limits.sendTimeoutMs = 2000;
  limits.receiveTimeoutMs = 1000;
  limits.responseTimeoutMs = 3000;
  limits.maxBodyBytes = 64 * 1024;
  return limits;
}

// What a request may take beyond its whole-answer limit: the routine's own work.
constexpr double kOverrunMs = 1500;

}  // namespace

Round RunHttpAnswerRound(const RoundSettings& settings) {
  Round round("http-answers");
  Generator random(settings.seed ^ 0x4854545000000000ull);
  const std::vector<std::string> valid = ValidAnswers();
  const MutationVocabulary vocabulary = HttpVocabulary();
  const web::RequestLimits limits = FuzzLimits();
  AnswerServer server;
  const std::string address = server.Address();
  for (size_t number = 0; number < settings.inputs; ++number) {
    std::string answer = valid[random.Below(valid.size())];
    if (random.OneIn(2)) answer = LieAboutLength(std::move(answer), random);
    if (!random.OneIn(4)) answer = Mutate(answer, random, vocabulary);
    answer = WithoutRedirects(std::move(answer));
    server.Set(answer);
    round.Begin(number, answer);
    const std::string body = web::WebRequest(address, limits);
    const double ms = round.End();
    if (body.size() > limits.maxBodyBytes) round.Fail("a body over the limit came back");
    if (ms > limits.responseTimeoutMs + kOverrunMs) round.Fail("the request outlived its whole-answer limit");
  }
  return round;
}

}  // namespace fuzz
