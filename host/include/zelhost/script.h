#pragma once
// Plays scene scripts (the zelsim line kinds) against the simulated host.
#include <iosfwd>
#include <string>

namespace zelhost {

class script_player {
 public:
  explicit script_player(std::ostream& out);
  // Plays every line; false when a line failed (each failure is printed with its place).
  bool play(std::istream& in, const std::string& name);
  bool play_file(const std::string& path);
  bool line(const std::string& text, const std::string& where);
  bool ok() const { return ok_; }

 private:
  bool fail(const std::string& where, const std::string& what);
  void print_tree();
  std::ostream& out_;
  bool ok_ = true;
  size_t log_mark_ = 0, gui_mark_ = 0;
};

}  // namespace zelhost
