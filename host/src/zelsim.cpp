// zelsim [-v] [--plugins DIR] [--pictures DIR] SCRIPT...: plays scene scripts in the simulated
// host, each from an empty scene.
#include "zelhost/host.h"
#include "zelhost/script.h"

#include "program.h"
#include "script_text.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifndef ZEL_DEFAULT_PLUGIN_DIR
// The plug-in folder used when neither the host nor --plugins sets one.
#define ZEL_DEFAULT_PLUGIN_DIR "."
#endif

namespace {

const char* const version = " 1.0 (host simulator of the zel plug-in suite)";

const char* const usage = " [-v] [--plugins DIR] [--pictures DIR] SCRIPT...\n";

const char* const help =
    "Plays scene scripts in the simulated host, each from an empty scene, in the script's own\n"
    "folder (relative file names in a script are the script's). Exits 1 when a line failed.\n"
    "\n"
    "  -v              print, behind each line's place, the commands plug-ins send, their\n"
    "                  editor calls and GUI errors, and their log lines, as they happen\n"
    "  --plugins DIR   the folder of the .tkp files (else ZEL_PLUGINS, else the build's)\n"
    "  --pictures DIR  where render lines put pictures with a relative file name\n"
    "  --help          this text;  --version  the version\n"
    "\n"
    "Script lines (one a line; blank lines and lines starting with # are skipped):\n"
    "  load NAME                          load NAME.tkp\n"
    "  container PATH                     make the containers of PATH ($a$b)\n"
    "  text PATH [TEXT]                   the host's text geometry on PATH\n"
    "  function PATH NAME [PARAM=VALUE]...  a function instance, started with those values\n"
    "  geometry PATH NAME [PARAM=VALUE]...  the geometry of PATH\n"
    "  stub NAME function|geometry PARAM:KIND...  an outside plug-in without code\n"
    "  config KEY VALUE | env NAME VALUE  a host configuration value | an environment variable\n"
    "  delete PATH | remove INSTANCE      delete a container | remove one instance\n"
    "  after-load | reload | scene NAME   after-load calls | load the scene again | make\n"
    "                                     scene NAME current\n"
    "  color PATH RRGGBB                  the colour of PATH's material\n"
    "  save PATH LOCATION                 save PATH's tree into the object pool\n"
    "  gui-status INSTANCE                the editor's status call of one instance\n"
    "  fields N | render W H FILE | tree  render fields | save a picture | print the tree\n"
    "  send COMMAND | set PATH = TEXT | print PATH   host commands as a control application\n"
    "  expect PATH = TEXT                 the answer of PATH GET must be TEXT\n"
    "  expect-log TEXT | expect-gui TEXT  the log | the GUI errors since the last check\n"
    "  expect-command TEXT | expect-command-part TEXT | expect-no-command\n"
    "                                     the plug-ins' commands, in the order sent\n"
    "  expect-gui-call TEXT | expect-no-gui-call   the plug-ins' editor calls\n"
    "  registration NAME | expect-registration NAME TEXT   a plug-in's registrations\n"
    "See README.md, \"Driving the simulator\", for every line in full.\n";

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  int status = 0;
  // When this reports true, main ends at once with the status it set, before any argument is read.
  if (zelhost::program::played_without_console(status)) return status;
  const std::vector<std::string> args = zelhost::program::arguments(argc, argv);
  // argc follows args from here on, so the loop below never indexes past them.
  argc = static_cast<int>(args.size());
  zelhost::program::plain_line_ends();
  // Its own name, as it was started: zelsim, or zel.exe on Windows.
  std::string self = args.empty() ? std::string() : args[0];
  // Everything up to the last slash or backslash goes: "C:\tools\zel.exe" gives "zel.exe"; an
  // empty name falls back to zelsim.
  if (const size_t slash = self.find_last_of("/\\"); slash != std::string::npos)
    self.erase(0, slash + 1);
  if (self.empty()) self = "zelsim";
  const std::string usage_line = "usage: " + self + usage;
  zelhost::host& h = zelhost::host::get();
  // A folder the host already holds is kept; --plugins below replaces either.
  if (h.plugin_dir.empty()) h.plugin_dir = ZEL_DEFAULT_PLUGIN_DIR;
  std::string pictures;
  bool verbose = false;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string& arg = args[static_cast<size_t>(i)];
    // --help and --version act where they stand and end with 0, even when scripts came before
    // them.
    if (arg == "--help" || arg == "-h") {
      std::cout << usage_line << "\n" << help;
      return 0;
    }
    if (arg == "--version") {
      std::cout << self << version << "\n";
      return 0;
    }
    // --plugins or --pictures as the last argument has no value, falls to the next test and fails
    // as an unknown option with status 2; a lone "-" is taken as a script name.
    if (arg == "-v") {
      verbose = true;
    } else if ((arg == "--plugins" || arg == "--pictures") && i + 1 < argc) {
      (arg == "--plugins" ? h.plugin_dir : pictures) = args[static_cast<size_t>(++i)];
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::cerr << self << ": unknown option '" << zelhost::script_text::printable(arg) << "'\n"
                << usage_line;
      return 2;
    } else {
      scripts.push_back(arg);
    }
  }
  // Status 2 is for wrong use, 1 for a failed line, 0 for success.
  if (scripts.empty()) {
    std::cerr << usage_line;
    return 2;
  }
  // Each script plays in its own folder: the folders given here stay where they were meant.
  // Names are UTF-8 here, whatever the system's code page (Windows).
  std::error_code ignored;
  // Made absolute against the starting folder, before any script moves into its own; the error
  // code is dropped.
  h.plugin_dir = fs::absolute(fs::u8path(h.plugin_dir), ignored).u8string();
  if (!pictures.empty()) pictures = fs::absolute(fs::u8path(pictures), ignored).u8string();
  // With -v the log lines come with their places on standard output instead.
  h.echo_log = !verbose;
  bool ok = true;
  // Every script plays even after one fails: play_file stands before && ok, so short-circuiting
  // never skips it.
  for (size_t i = 0; i < scripts.size(); ++i) {
    // Each script from an empty host, as if it were the only one: the plug-in files stay loaded.
    if (i > 0) h.reset();
    zelhost::script_player player(std::cout);
    // The picture folder, already absolute, goes to each new player; an empty one is passed as
    // well.
    player.set_picture_dir(pictures);
    player.set_verbose(verbose);
    ok = player.play_file(scripts[i]) && ok;
    player.restore_env();
  }
  std::cout.flush();
  std::clog.flush();
  // 1 when any line of any script failed.
  return ok ? 0 : 1;
}
