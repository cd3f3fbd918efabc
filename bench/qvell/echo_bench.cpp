// Clients and servers of loopback connections all run on the core's main thread: each client
// writes a message, the server reads it and writes it back, the client reads the whole echo
// and starts again.
#include "bench_clock.h"

#include "qvell/asyncore.h"
#include "qvell/llio_request.h"

#include <winsock2.h>
#include <mswsock.h>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace qvell_bench {

namespace {

const int message_size = 64;

// Reads a message and writes back what it got, again and again.
class echo_server : public qvell::llio_request {
public:
  echo_server(qvell::asyncore& core, SOCKET s) : llio_request(core, (HANDLE)s) {}
  void start() { read(buffer_, sizeof buffer_); }

protected:
  void on_transferred(unsigned long bytes) override {
    if (reading_) {
      reading_ = false;
      write(buffer_, int(bytes));
    } else {
      reading_ = true;
      read(buffer_, sizeof buffer_);
    }
  }

private:
  char buffer_[message_size];
  bool reading_ = true;
};

// Writes a message, reads until the whole echo has come, counts it.
class echo_client : public qvell::llio_request {
public:
  echo_client(qvell::asyncore& core, SOCKET s, long& count, const bool& stopping)
      : llio_request(core, (HANDLE)s), count_(count), stopping_(stopping) {
    for (int i = 0; i < message_size; ++i) message_[i] = char('a' + i % 26);
  }
  void start() { send(); }

protected:
  void on_transferred(unsigned long bytes) override {
    if (writing_) {
      writing_ = false;
      received_ = 0;
      read(echo_, sizeof echo_);
      return;
    }
    received_ += int(bytes);
    if (received_ < message_size) {
      read(echo_ + received_, message_size - received_);
      return;
    }
    ++count_;
    if (!stopping_) send();
  }

private:
  void send() {
    writing_ = true;
    write(message_, message_size);
  }
  char message_[message_size];
  char echo_[message_size];
  int received_ = 0;
  bool writing_ = false;
  long& count_;
  const bool& stopping_;
};

SOCKET tcp_socket() { return socket(AF_INET, SOCK_STREAM, IPPROTO_TCP); }

}  // namespace

double echo_messages_per_second(int connections, double seconds) {
  qvell::asyncore core(boost::make_shared<qvell::logger_base>());
  SOCKET listener = tcp_socket();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  listen(listener, SOMAXCONN);

  long count = 0;
  bool stopping = false;
  std::vector<SOCKET> sockets;
  std::vector<std::unique_ptr<echo_server>> servers;
  std::vector<std::unique_ptr<echo_client>> clients;
  {
    qvell::server_socket_request acceptor(core, listener);
    char accept_buffer[64];
    for (int i = 0; i < connections; ++i) {
      acceptor.accept(accept_buffer, sizeof accept_buffer, false);
      SOCKET client = tcp_socket();
      if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "connect failed: %d\n", WSAGetLastError());
        return 0;
      }
      while (!acceptor.idle()) core.process(1000);
      SOCKET accepted = acceptor.accepted_socket;
      acceptor.accepted_socket = INVALID_SOCKET;  // the connection is the server's now
      setsockopt(accepted, SOL_SOCKET, SO_UPDATE_ACCEPT_CONTEXT,
                 reinterpret_cast<char*>(&listener), sizeof listener);
      sockets.push_back(client);
      sockets.push_back(accepted);
      servers.emplace_back(new echo_server(core, accepted));
      clients.emplace_back(new echo_client(core, client, count, stopping));
    }
  }
  for (auto& s : servers) s->start();
  for (auto& c : clients) c->start();
  stopwatch clock;
  while (clock.seconds() < seconds) core.process(100);
  const long counted = count;
  const double elapsed = clock.seconds();
  stopping = true;
  clients.clear();  // each cancels and waits for its own request
  servers.clear();
  for (SOCKET s : sockets) closesocket(s);
  closesocket(listener);
  return double(counted) / elapsed;
}

}  // namespace qvell_bench
