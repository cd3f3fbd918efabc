#pragma once
// What the relay tests need of the platform: object names of the test program's own (so that
// test programs running side by side keep apart), and their removal afterwards. Defined by the
// platform's relay objects test.
#include <string>

namespace relay_test {

// Sets the relay namespace for this process and returns it.
std::string use_own_namespace();
// Removes the objects of that namespace where they outlive their last user.
void remove_objects();

}  // namespace relay_test
