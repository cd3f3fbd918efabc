#include "qvell/llio_request.h"

#include <mswsock.h>

#include <ios>
#include <stdexcept>

namespace qvell {

namespace {
const char protocol_name[] = "tcp";
const char protocol_unknown[] = "Protocol unknown. Perhaps winsock isn't initialized";
const char socket_failed[] = "Can't create TCP/IP socket";
const char buffer_too_small[] = "AcceptEx: the buffer cannot hold the two addresses";
// Room for an address plus 16 bytes, for each of the local and the remote address.
const int address_space = sizeof(sockaddr_in) + 16;
}  // namespace

server_socket_request::server_socket_request(asyncore& core, SOCKET listening,
                                             completion_callback callback, void* user)
    : llio_request(core, reinterpret_cast<HANDLE>(listening), callback, user) {}

server_socket_request::~server_socket_request() {
  // Before the accepted socket goes: an accept still out writes into it.
  end();
  close_accepted();
}

void server_socket_request::close_accepted() {
  if (accepted_socket == INVALID_SOCKET) return;
  ::shutdown(accepted_socket, SD_BOTH);
  closesocket(accepted_socket);
  accepted_socket = INVALID_SOCKET;
}

void server_socket_request::accept(char* buffer, int size, bool receive_data) {
  require_idle("AcceptEx");
  // AcceptEx writes both addresses behind the data area; a smaller buffer would be overrun.
  if (size < 2 * address_space) throw std::invalid_argument(buffer_too_small);
  const protoent* protocol = getprotobyname(protocol_name);
  if (!protocol) throw std::ios_base::failure(protocol_unknown);
  const SOCKET accepted = socket(AF_INET, SOCK_STREAM, protocol->p_proto);
  if (accepted == INVALID_SOCKET) throw std::ios_base::failure(socket_failed);
  close_accepted();
  accepted_socket = accepted;
  const DWORD receive = receive_data ? static_cast<DWORD>(size - 2 * address_space) : 0;
  begin(in_progress);
  const BOOL ok =
      AcceptEx(fd(), accepted, buffer, receive, address_space, address_space, nullptr, this);
  update_begun(ok, "AcceptEx");
}

void server_socket_request::on_zero_transferred() {
  on_transferred(0);
  if (idle()) on_idle();
}

}  // namespace qvell
