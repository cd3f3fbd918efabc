/*
 * Remembers a container's last reported name, replacing any earlier one.
 */
#include "hub/elmora/redirector_base.h"

namespace elmora {

void redirector_base::store_result(std::int32_t container_id, const std::string& text) {
  fields.names[container_id] = text;
}

}  // namespace elmora
