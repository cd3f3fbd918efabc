/*
 * A socket_error is an ios_base::failure whose message pairs the text with the error code's system
 * message.
 */
#include "qvell/net/socket_error.h"

#include "qvell/osutil/win32/win32_error.h"

namespace qvell {
namespace net {

socket_error::socket_error(const std::string& text, int code)
    : std::ios_base::failure(osutil::win32::error_message(text, static_cast<unsigned long>(code))) {}

}  // namespace net
}  // namespace qvell
