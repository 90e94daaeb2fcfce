/*
 * Fetches one document over plain TCP from this machine and holds the whole exchange to a single
 * time limit. An address is first checked and split by parseLoopbackUrl, and no socket is opened
 * unless it passes. The socket is non-blocking, so connect, send and recv return at once and the
 * waiting happens in waitFor, measured against a deadline fixed at the start. Network failures
 * come back as text in an error string, to which the caller adds the step that failed.
 */
#include "platform/sdk/loopback_http.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>

namespace engine::sdk {

namespace {

using Clock = std::chrono::steady_clock;

bool parseOctet(std::string_view s, unsigned& out) {
  // Three digits at most keep the number far from overflow, so the range test decides the rest:
  // 255 passes, 256 fails. The digits are read as decimal even with leading zeros, so "010" is 10.
  if (s.empty() || s.size() > 3) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && out <= 255;
}

bool parseIpv4(std::string_view s, std::uint32_t& out) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    size_t dot = i < 3 ? s.find('.') : s.size();
    if (dot == std::string_view::npos) return false;
    unsigned octet = 0;
    if (!parseOctet(s.substr(0, dot), octet)) return false;
    value = (value << 8) | octet;
    s = i < 3 ? s.substr(dot + 1) : std::string_view();
  }
  out = value;
  return true;
}

int remainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A passed deadline must give 0, because poll treats a negative time-out as waiting without end.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Owns the descriptor and closes it on every return path of its user. Copying is deleted because
// two owners would close the same number twice.
class Socket {
 public:
  Socket() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool waitFor(int fd, short events, Clock::time_point deadline, std::string& error) {
  for (;;) {
    pollfd p{fd, events, 0};
    int r = ::poll(&p, 1, remainingMs(deadline));
    // poll also reports errors and hang-ups here, whatever events were asked for, so true means
    // that the next call will not block, not that it will succeed.
    if (r > 0) return true;
    if (r == 0) {
      error = "timed out";
      return false;
    }
    // A signal merely restarts the wait, and the remaining time is computed anew, so repeated
    // signals cannot stretch the deadline.
    if (errno != EINTR) {
      error = std::strerror(errno);
      return false;
    }
  }
}

bool connectTo(const Socket& s, const LoopbackUrl& u, Clock::time_point deadline,
               std::string& error) {
  if (s.fd() < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(u.port);
  addr.sin_addr.s_addr = htonl(u.address);
  if (::connect(s.fd(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return true;
  // On a non-blocking socket EINPROGRESS is the normal answer while the handshake runs; other
  // codes are final.
  if (errno != EINPROGRESS) {
    error = std::string("connect: ") + std::strerror(errno);
    return false;
  }
  if (!waitFor(s.fd(), POLLOUT, deadline, error)) {
    error = "connect: " + error;
    return false;
  }
  // Becoming writable only says that the attempt has ended. SO_ERROR holds its outcome, for
  // example a refused connection.
  int soError = 0;
  socklen_t len = sizeof soError;
  ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &soError, &len);
  if (soError != 0) {
    error = std::string("connect: ") + std::strerror(soError);
    return false;
  }
  return true;
}

Clock::time_point deadlineAfter(double seconds) {
  // Written as a negation so that NaN is caught along with zero and negative values; they become
  // one millisecond.
  if (!(seconds > 0)) seconds = 0.001;
  return Clock::now() + std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
}

}  // namespace

bool parseLoopbackUrl(std::string_view url, LoopbackUrl& out, std::string& error) {
  constexpr std::string_view kScheme = "http://";
  if (url.substr(0, kScheme.size()) != kScheme) {
    error = "only http:// addresses are supported";
    return false;
  }
  // httpGet pastes the path and host straight into the request text, so a line break let through
  // here would start a header of its own.
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      error = "the address contains a blank or a control character";
      return false;
    }
  }
  std::string_view rest = url.substr(kScheme.size());
  const size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  out.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
  if (authority.find('@') != std::string_view::npos) {
    error = "the address may not carry a user name";
    return false;
  }
  std::string_view host = authority;
  out.port = 80;
  if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    std::string_view port = authority.substr(colon + 1);
    unsigned value = 0;
    auto r = std::from_chars(port.data(), port.data() + port.size(), value);
    // The end pointer must reach the end of the text, otherwise "80x" would pass as 80.
    if (port.empty() || r.ec != std::errc() || r.ptr != port.data() + port.size() || value == 0 ||
        value > 65535) {
      error = "bad port \"" + std::string(port) + "\"";
      return false;
    }
    out.port = static_cast<std::uint16_t>(value);
  }
  out.host = std::string(host);
  if (host == "localhost") {
    out.address = 0x7f000001u;
  } else if (!parseIpv4(host, out.address) || (out.address >> 24) != 127) {
    error = "host \"" + std::string(host) + "\" is not on this machine (localhost or 127.x.x.x)";
    return false;
  }
  return true;
}

// Opens a connection and closes it again without sending a request, so true says that something
// listens there, not that it speaks HTTP.
bool canConnect(std::string_view url, double timeoutSeconds) {
  LoopbackUrl u;
  std::string error;
  if (!parseLoopbackUrl(url, u, error)) return false;
  Socket s;
  return connectTo(s, u, deadlineAfter(timeoutSeconds), error);
}

HttpResult httpGet(std::string_view url, double timeoutSeconds, std::size_t maxBytes) {
  HttpResult result;
  LoopbackUrl u;
  if (!parseLoopbackUrl(url, u, result.error)) return result;
  // Connecting, sending and receiving share this one deadline; a slow connect leaves less time for
  // the answer.
  const auto deadline = deadlineAfter(timeoutSeconds);
  Socket s;
  if (!connectTo(s, u, deadline, result.error)) return result;

  const std::string request = "GET " + u.path + " HTTP/1.0\r\nHost: " + u.host +
                              "\r\nAccept: application/json\r\nConnection: close\r\n\r\n";
  for (size_t sent = 0; sent < request.size();) {
    if (!waitFor(s.fd(), POLLOUT, deadline, result.error)) {
      result.error = "send: " + result.error;
      return result;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error instead of a SIGPIPE,
    // which by default ends the process. A partial send just advances the offset.
    ssize_t n = ::send(s.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      result.error = std::string("send: ") + std::strerror(errno);
      return result;
    }
    if (n > 0) sent += static_cast<size_t>(n);
  }

  std::string response;
  char buffer[4096];
  for (;;) {
    if (!waitFor(s.fd(), POLLIN, deadline, result.error)) {
      result.error = "receive: " + result.error;
      return result;
    }
    ssize_t n = ::recv(s.fd(), buffer, sizeof buffer, 0);
    // The server closing the connection marks the end of the body, as the request asks for;
    // Content-Length is not consulted.
    if (n == 0) break;
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      result.error = std::string("receive: ") + std::strerror(errno);
      return result;
    }
    response.append(buffer, static_cast<size_t>(n));
    // The extra 16384 bytes leave room for headers while data still streams in. The exact limit is
    // applied to the body alone once the headers are cut off.
    if (response.size() > maxBytes + 16384) {
      result.error = "the answer is too long";
      return result;
    }
  }

  const size_t headerEnd = response.find("\r\n\r\n");
  const size_t lineEnd = response.find("\r\n");
  if (headerEnd == std::string::npos || response.compare(0, 7, "HTTP/1.") != 0) {
    result.error = "not an HTTP answer";
    return result;
  }
  const std::string statusLine = response.substr(0, lineEnd);
  // In "HTTP/1.0 200 OK" the space is at index 8, so parsing starts at 9 and stops after 200.
  const size_t space = statusLine.find(' ');
  if (space == std::string::npos ||
      std::from_chars(statusLine.data() + space + 1, statusLine.data() + statusLine.size(),
                      result.status)
              .ec != std::errc()) {
    result.error = "bad status line \"" + statusLine + "\"";
    return result;
  }
  result.body = response.substr(headerEnd + 4);
  if (result.body.size() > maxBytes) {
    result.error = "the answer is too long";
    return result;
  }
  // Status and body stay filled in for a refused answer, so callers must go by ok.
  if (result.status != 200) {
    result.error = "status " + std::to_string(result.status);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace engine::sdk
