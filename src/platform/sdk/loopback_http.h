// A minimal HTTP/1.0 GET client for services on this machine only: the host must be
// "localhost" or a 127.0.0.0/8 address, the answer must be 200, and every step has a
// time-out. It blocks the calling thread; the remote configuration runs it off the main one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::sdk {

struct LoopbackUrl {
  std::string host;           // as written
  std::uint32_t address = 0;  // IPv4, host byte order
  std::uint16_t port = 80;
  std::string path = "/";
};

struct HttpResult {
  bool ok = false;
  int status = 0;
  std::string body;
  std::string error;
};

// False with a reason for anything but http://HOST[:PORT][/PATH] on the loopback network.
bool parseLoopbackUrl(std::string_view url, LoopbackUrl& out, std::string& error);

HttpResult httpGet(std::string_view url, double timeoutSeconds,
                   std::size_t maxBytes = std::size_t{1} << 20);

// Whether a TCP connection to the address can be opened within the time-out.
bool canConnect(std::string_view url, double timeoutSeconds);

}  // namespace engine::sdk
