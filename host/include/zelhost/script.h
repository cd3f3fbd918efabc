#pragma once
// Plays scene scripts (the zelsim line kinds) against the simulated host.
#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>

namespace zelhost {

struct instance;
class text_stream;

class script_player {
 public:
  // While a player lives, the host keeps only what a later script line can still check: no
  // command log or call records, each plug-in command and GUI call text once since the last
  // check of its stream, the log stream and the GUI errors since theirs.
  explicit script_player(std::ostream& out);
  ~script_player();
  script_player(const script_player&) = delete;
  script_player& operator=(const script_player&) = delete;

  // Plays every line; false when a line failed (each failure is printed with its place). Ends
  // with one line: "NAME: 14 lines, 9 checks held" (and ", 2 failed" when some did not, ", 1
  // other line failed" for the lines that failed otherwise).
  bool play(std::istream& in, const std::string& name);
  // Plays a script file in its folder, and then takes its scene down as the renderer does
  // (every instance cleaned up): a fault there fails the script, reported at "NAME: end".
  bool play_file(const std::string& path);
  bool line(const std::string& text, const std::string& where);
  bool ok() const { return ok_; }
  // How many texts and records the host holds for later lines; stays flat however long a
  // script runs between its checks, apart from the log stream's bytes.
  size_t retained() const;
  // Where `render` lines with a relative file name put their pictures (made when missing);
  // empty: the current folder.
  void set_picture_dir(const std::string& dir) { picture_dir_ = dir; }
  // Prints, as they happen and behind the place of the line that caused them, the commands
  // plug-ins send, their editor calls and GUI errors, and their log lines.
  void set_verbose(bool on);
  // Sets the environment variables that `env` lines changed back to what they were before.
  void restore_env();

 private:
  using line_fn = bool (script_player::*)(const std::string& rest, const std::string& where);
  static const std::map<std::string, line_fn>& line_kinds();
  bool fail(const std::string& where, const std::string& what);
  bool check(bool held);  // counts a check line
  void after_line();  // reports what the host said and the plug-ins did wrong at where_
  void let_go();  // drops what no later line can check
  // The instance a line names: "#id" or "PATH NAME" (the first instance of plug-in NAME on
  // container PATH, "GEOM" for its geometry); null when none.
  instance* find_instance(const std::string& ref);

  // Scene lines (script_scene.cpp).
  bool load_line(const std::string& rest, const std::string& where);
  bool container_line(const std::string& rest, const std::string& where);
  bool text_line(const std::string& rest, const std::string& where);
  bool function_line(const std::string& rest, const std::string& where);
  bool geometry_line(const std::string& rest, const std::string& where);
  bool instance_line(bool geometry, const std::string& rest, const std::string& where);
  bool stub_line(const std::string& rest, const std::string& where);
  bool config_line(const std::string& rest, const std::string& where);
  bool env_line(const std::string& rest, const std::string& where);
  bool delete_line(const std::string& rest, const std::string& where);
  bool remove_line(const std::string& rest, const std::string& where);
  bool after_load_line(const std::string& rest, const std::string& where);
  bool reload_line(const std::string& rest, const std::string& where);
  bool save_line(const std::string& rest, const std::string& where);
  bool color_line(const std::string& rest, const std::string& where);
  bool scene_line(const std::string& rest, const std::string& where);
  bool gui_status_line(const std::string& rest, const std::string& where);
  bool fields_line(const std::string& rest, const std::string& where);
  bool render_line(const std::string& rest, const std::string& where);
  bool tree_line(const std::string& rest, const std::string& where);
  // Command and check lines (script_checks.cpp).
  bool send_line(const std::string& rest, const std::string& where);
  bool set_line(const std::string& rest, const std::string& where);
  bool print_line(const std::string& rest, const std::string& where);
  bool expect_line(const std::string& rest, const std::string& where);
  bool expect_log_line(const std::string& rest, const std::string& where);
  bool expect_gui_line(const std::string& rest, const std::string& where);
  bool expect_command_line(const std::string& rest, const std::string& where);
  bool expect_command_part_line(const std::string& rest, const std::string& where);
  bool expect_no_command_line(const std::string& rest, const std::string& where);
  bool expect_gui_call_line(const std::string& rest, const std::string& where);
  bool expect_no_gui_call_line(const std::string& rest, const std::string& where);
  bool registration_line(const std::string& rest, const std::string& where);
  bool expect_registration_line(const std::string& rest, const std::string& where);
  // Fails the line when the parameter a SET path names does not take the value.
  bool value_refused(const std::string& path, const std::string& value, const std::string& where);
  bool expect_command(bool part, const std::string& rest, const std::string& where,
                      const std::string& kind);
  bool expect_text(text_stream& stream, bool part, const std::string& rest,
                   const std::string& where, const std::string& kind);
  bool expect_no_text(text_stream& stream, const std::string& rest, const std::string& where,
                      const std::string& kind, const std::string& verb);

  std::ostream& out_;
  std::string picture_dir_;
  std::string where_;  // the place of the line that plays
  // The environment variables `env` lines set, with their values before (false: unset).
  std::map<std::string, std::pair<bool, std::string>> env_before_;
  static bool set_env(const std::string& name, const std::string& value, bool unset = false);
  bool verbose_ = false;
  bool take_down_ = false;  // the scene goes at the end of play
  bool ok_ = true;
  int failures_ = 0;  // failures printed
  int lines_ = 0, checks_held_ = 0, checks_failed_ = 0;
  size_t log_mark_ = 0, gui_mark_ = 0;
  bool saved_log_commands_, saved_record_calls_, saved_distinct_commands_, saved_distinct_gui_,
      saved_distinct_diagnostics_, saved_distinct_faults_;
};

}  // namespace zelhost
