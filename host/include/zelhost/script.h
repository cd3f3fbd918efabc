#pragma once
// Plays scene scripts (the zelsim line kinds) against the simulated host.
#include <iosfwd>
#include <string>

namespace zelhost {

class script_player {
 public:
  // While a player lives, the host keeps only what a script line can still check: no command
  // log or call records, and each plug-in command text once since the last command check.
  explicit script_player(std::ostream& out);
  ~script_player();
  script_player(const script_player&) = delete;
  script_player& operator=(const script_player&) = delete;
  // Plays every line; false when a line failed (each failure is printed with its place).
  bool play(std::istream& in, const std::string& name);
  bool play_file(const std::string& path);
  bool line(const std::string& text, const std::string& where);
  bool ok() const { return ok_; }

 private:
  bool fail(const std::string& where, const std::string& what);
  void print_tree();
  bool check_commands(const std::string& kind, const std::string& rest, const std::string& where);
  std::ostream& out_;
  bool ok_ = true;
  size_t log_mark_ = 0, gui_mark_ = 0;
  bool saved_log_commands_, saved_record_calls_, saved_distinct_;
};

}  // namespace zelhost
