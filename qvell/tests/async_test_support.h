#pragma once
// Fixtures for the core's tests: a logger that keeps its text, overlapped pipe ends, a
// temporary file and loopback sockets (127.0.0.1 only).
#include "qvell/logger_base.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace qvell_test {

struct memory_logger : qvell::logger_base {
  explicit memory_logger(int accepted) : accepted(accepted) {}
  bool should_log(qvell::log_level level) const override { return level <= accepted; }
  std::ostream& stream(qvell::log_level level) override { return text; }
  std::string take() {
    const std::string s = text.str();
    text.str("");
    return s;
  }
  int accepted;
  std::ostringstream text;
};

// Both ends of a byte pipe opened for overlapped I/O.
struct pipe_pair {
  HANDLE server = INVALID_HANDLE_VALUE;
  HANDLE client = INVALID_HANDLE_VALUE;
  pipe_pair() {
    static int serial = 0;
    const std::string name = "\\\\.\\pipe\\qvell_test_" + std::to_string(GetCurrentProcessId()) +
                             "_" + std::to_string(++serial);
    server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                              PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                              nullptr);
    client = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OVERLAPPED, nullptr);
  }
  ~pipe_pair() {
    if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
    if (server != INVALID_HANDLE_VALUE) CloseHandle(server);
  }
  bool ok() const { return server != INVALID_HANDLE_VALUE && client != INVALID_HANDLE_VALUE; }
  // A blocking write from the client end.
  void send(const std::string& text) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    if (!WriteFile(client, text.data(), DWORD(text.size()), nullptr, &overlapped)) {
      ASSERT_EQ(GetLastError(), DWORD(ERROR_IO_PENDING));
    }
    ASSERT_TRUE(GetOverlappedResult(client, &overlapped, &written, TRUE));
    CloseHandle(overlapped.hEvent);
    ASSERT_EQ(written, text.size());
  }
};

// A file in the temporary folder with the given content, removed at the end.
struct temp_file {
  std::string path;
  explicit temp_file(const std::string& content) {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    char name[MAX_PATH];
    GetTempFileNameA(folder, "qvt", 0, name);
    path = name;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, content.data(), DWORD(content.size()), &written, nullptr);
    CloseHandle(h);
  }
  ~temp_file() { DeleteFileA(path.c_str()); }
  HANDLE open(DWORD access) const {
    return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
  }
  std::string read() const {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    char buffer[4096];
    DWORD got = 0;
    ReadFile(h, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(h);
    return std::string(buffer, got);
  }
};

// A socket listening on 127.0.0.1 at a port of the system's choice.
struct loopback_listener {
  SOCKET socket = INVALID_SOCKET;
  sockaddr_in address{};
  loopback_listener() {
    socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    listen(socket, SOMAXCONN);
  }
  ~loopback_listener() { closesocket(socket); }
  // A client connected to the listener (the connection waits in the backlog until accepted).
  SOCKET connect_client() const {
    SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      closesocket(client);
      return INVALID_SOCKET;
    }
    return client;
  }
};

// Keeps Windows Sockets started while a test makes sockets outside a core.
struct winsock_user {
  winsock_user() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~winsock_user() { WSACleanup(); }
};

inline std::string receive_exactly(SOCKET socket, std::size_t count) {
  std::string text;
  char buffer[4096];
  while (text.size() < count) {
    const int got = recv(socket, buffer, int(std::min<std::size_t>(sizeof buffer, count - text.size())), 0);
    if (got <= 0) break;
    text.append(buffer, got);
  }
  return text;
}

}  // namespace qvell_test
