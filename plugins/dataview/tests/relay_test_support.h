#pragma once
// What the relay tests need of the platform: object names of the test program's own (so that
// test programs running side by side keep apart), and their removal afterwards. Defined by the
// platform's relay objects test. Also the checks that both platforms' objects must pass.
#include "plugins/dataview/relay_objects.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace relay_test {

// Sets the relay namespace for this process and returns it.
std::string use_own_namespace();
// Removes the objects of that namespace where they outlive their last user.
void remove_objects();
// size bytes of zeroed memory (a multiple of the page size) that end where an inaccessible page
// begins, so that a read past their end faults at once. Never freed.
unsigned char* guarded_block(std::size_t size);

// Opens the objects as a first and a second host process would and lets go of them again: an
// opening counts as the block's maker only while it holds the block alone.
inline void open_as_two_hosts() {
  auto first = zel::quarles::open_relay_objects();
  EXPECT_TRUE(first->created());
  auto second = zel::quarles::open_relay_objects();  // as a second host process would
  EXPECT_FALSE(second->created());
  first.reset();
  EXPECT_FALSE(zel::quarles::open_relay_objects()->created());  // the second still holds it
}

}  // namespace relay_test
