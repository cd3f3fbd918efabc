#pragma once
// The fixture of the script tests: plays a scene script given as text in the simulated host and
// keeps what that play printed.
#include "zelhost/script.h"

#include "host_test.h"

#include <sstream>
#include <string>
#include <vector>

namespace zelhost::testing {

class script_fixture : public host_test {
 protected:
  // Plays script as the file "t.zs"; out holds what this play alone printed.
  bool play(const std::string& script) {
    out.str("");
    script_player player(out);
    std::istringstream in(script);
    return player.play(in, "t.zs");
  }
  bool has(const std::string& text) const { return out.str().find(text) != std::string::npos; }
  // Plays script, which must fail, with line i + 1 reported as failures[i].
  void expect_failures(const std::string& script, const std::vector<std::string>& failures) {
    EXPECT_FALSE(play(script)) << script;
    for (size_t i = 0; i < failures.size(); ++i)
      EXPECT_TRUE(has("t.zs:" + std::to_string(i + 1) + ": " + failures[i])) << out.str();
  }
  std::ostringstream out;
};

}  // namespace zelhost::testing
