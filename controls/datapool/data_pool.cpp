#include "controls/datapool/data_pool.h"

namespace data_pool {

void send(const FUNCTION& function, int message, const std::string& text) {
  zel_word reply = 0;
  function.dispatcher(message, reinterpret_cast<zel_word>(text.c_str()),
                      reinterpret_cast<zel_word>(&reply));
}

}  // namespace data_pool
