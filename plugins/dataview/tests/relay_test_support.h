#pragma once
// What the relay tests need of the platform: object names of the test program's own (so that
// test programs running side by side keep apart), and their removal afterwards. Defined by the
// platform's relay objects test.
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

}  // namespace relay_test
