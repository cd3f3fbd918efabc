#include "qvell/logging/line_logger.h"

#include "qvell/fileutil/fileutil.h"
#include "qvell/logging/file_log_target.h"
#include "qvell/logging/standard_log_stream.h"
#include "qvell/logging/tee_log_target.h"

namespace qvell {

void line_logger::construct_standard_log_targets(const std::string& title,
                                                 const fileutil::internal_path& directory,
                                                 const log_target_ptr& console, bool daily,
                                                 const char* prefix, bool tee) {
  if (tee) set_log_target(console);
  boost::shared_ptr<file_log_target> file(new file_log_target(
      prefix ? prefix : "", directory, title, get_shared_timer(), daily));
  // These lines reach whatever target the logger has now: the console when tee is set.
  if (file->opened()) {
    stream(log_info) << "Started writing log file " << file->current_file_name() << "\n";
  } else {
    // The target is kept: it writes the lines to standard error and tries a new file each
    // minute. The side log is named only where it exists.
    const std::string side_log = file->side_log_name();
    std::ostream& out = stream(log_error);
    out << "Could not create log file " << file->current_file_name() << ".";
    if (!side_log.empty()) out << " See file " << side_log << " for details.";
    out << " The log goes on in standard error until a file can be opened.\n";
  }
  if (tee)
    set_log_target(log_target_ptr(new tee_log_target(console, file)));
  else
    set_log_target(file);
}

void line_logger::construct_standard_log_targets(bool tee, const char* prefix) {
  construct_standard_log_targets(std::string(), fileutil::common_app_data_dir("", ""),
                                 log_target_ptr(new standard_log_stream), false, prefix, tee);
}

void line_logger::construct_standard_log_targets(std::string title, bool daily,
                                                 const char* prefix, bool tee) {
  construct_standard_log_targets(title, fileutil::common_app_data_dir("", ""),
                                 log_target_ptr(new standard_log_stream), daily, prefix, tee);
}

}  // namespace qvell
