#pragma once
#include "qvell/export.h"

#include <ios>
#include <string>

namespace qvell {
namespace net {

// "text: (0x0000271d) system message" for a Windows Sockets error code.
class QVELL_API socket_error : public std::ios_base::failure {
public:
  socket_error(const std::string& text, int code);
};

}  // namespace net
}  // namespace qvell
