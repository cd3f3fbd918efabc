#pragma once
// Tables of wrapper operations and the host call each must make: the handle's id first (written
// "%" in the expected text), the arguments unchanged and in order, and no other host call.
#include "sdk/object.h"
#include "sdk_host_test.h"

#include <functional>
#include <string>
#include <vector>

namespace sdk_test {

struct forwarding_row {
  std::function<int()> call;
  std::string expected;
};

class forwarding_test : public sdk_host_test {
 protected:
  // Outputs the rows hand to the operations; set back before every row, so that an int output
  // and an unbound handle are recorded as "&0" and "&-1".
  int i_out = 0;
  float f_out = 0;
  double d_out = 0;
  unsigned u_out = 0;
  const char* s_out = nullptr;
  void* p_out = nullptr;
  float m16[16] = {};
  int v4[4] = {};
  char buf[8] = {};
  OBJECT out_handle;
  OBJECT in_handle{77};

  void check(const std::vector<forwarding_row>& rows, int id = -1) {
    host_calls();
    for (const forwarding_row& row : rows) {
      i_out = 0;
      v4[0] = 0;
      out_handle = OBJECT();
      row.call();
      std::string expected = row.expected;
      for (size_t at = expected.find('%'); at != std::string::npos; at = expected.find('%', at))
        expected.replace(at, 1, std::to_string(id));
      EXPECT_EQ(host_calls(), std::vector<std::string>{expected}) << row.expected;
    }
  }
};

}  // namespace sdk_test
