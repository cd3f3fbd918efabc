#pragma once
// Passes each message to the first target, then to the second.
#include "qvell/export.h"
#include "qvell/logging/log_message.h"

#include <boost/shared_ptr.hpp>

namespace qvell {

class QVELL_API tee_log_target : public log_message_stream_base {
public:
  tee_log_target(const boost::shared_ptr<log_message_stream_base>& first,
                 const boost::shared_ptr<log_message_stream_base>& second)
      : first_(first), second_(second) {}
  void write_message(log_message& message) override;

private:
  boost::shared_ptr<log_message_stream_base> first_;
  boost::shared_ptr<log_message_stream_base> second_;
};

}  // namespace qvell
