/*
 * Tests how product information is read from a key=value file and the header printed at startup.
 * The header goes to std::clog, which a fixture captures. The fixture fixes the clock so the
 * header's Time line is known text. Its process lines are rebuilt from the same system helpers the
 * header uses.
 */
#include "qvell/version.h"

#include "qvell/fileutil/fileutil.h"
#include "qvell/osutil/win32/system_info.h"
#include "qvell/time_source.h"
#include "temp_folder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <windows.h>

#include <ctime>
#include <iostream>
#include <sstream>

namespace {

// Captures what goes to one standard stream.
struct capture {
  std::ostream& stream;
  // Declared before `saved` so that it exists when the constructor hands its buffer to the stream.
  std::ostringstream text;
  std::streambuf* saved;
  explicit capture(std::ostream& s) : stream(s), saved(s.rdbuf(text.rdbuf())) {}
  // Restores the stream's own buffer before `text` goes away, so the stream is not left writing
  // into a destroyed buffer.
  ~capture() { stream.rdbuf(saved); }
};

const std::string rule = "==============================\n";

// 2024-03-01 12:05:09 local time, whatever the time zone.
qvell::xtime local_noon() {
  std::tm t{};
  // tm counts years from 1900 and months from 0.
  t.tm_year = 124;
  t.tm_mon = 2;
  t.tm_mday = 1;
  t.tm_hour = 12;
  t.tm_min = 5;
  t.tm_sec = 9;
  // Lets mktime decide daylight saving, so the fields are read as local wall time in any zone.
  t.tm_isdst = -1;
  return qvell::make_xtime(_mktime64(&t), 0);
}

struct version_fixture : testing::Test {
  qvell_test::temp_folder folder{"version"};
  // Keeps the manual clock installed as the current time source for the life of the fixture.
  qvell::scoped_time_source clock{boost::make_shared<qvell::manual_time_source>(local_noon())};

  std::string header(const std::string& title, const std::string& file) {
    capture clog(std::clog);
    qvell::print_application_header(title, file);
    return clog.text.str();
  }
  std::string process_lines() {
    // The expected text repeats the header's process block. Only its Time line is fixed text.
    return "PID: " + std::to_string(GetCurrentProcessId()) +
           "\nUser: " + qvell::fileutil::get_user_name() +
           "\nHost: " + qvell::fileutil::get_host_name() +
           "\nOS: " + qvell::osutil::win32::os_version_text() +
           "\nTime: Fri Mar 01 12:05:09 2024\n\n";
  }
};

}  // namespace

TEST_F(version_fixture, load_version_info_takes_exact_keys_and_the_last_line) {
  folder.write("info.ini",
               "ProductVersion=2.1=beta\n"
               "ProductVersion = 9\n"
               "purpose=first\npurpose=second\n"
               "maturity=\n");
  std::string version = "old", purpose = "old", maturity = "old";
  // Keys must match exactly: "ProductVersion = 9" is ignored. A value stops at the next '=', so
  // "2.1=beta" gives 2.1. The last purpose line wins, and an empty value clears the old one.
  qvell::load_version_info(version, purpose, maturity, folder.utf8("info.ini"));
  EXPECT_EQ(version, "2.1");
  EXPECT_EQ(purpose, "second");
  EXPECT_EQ(maturity, "");

  folder.write("partial.ini", "maturity=stable\n");
  // Keys that are absent leave their earlier values.
  qvell::load_version_info(version, purpose, maturity, folder.utf8("partial.ini"));
  EXPECT_EQ(version, "2.1");
  EXPECT_EQ(maturity, "stable");

  capture cerr(std::cerr);
  qvell::load_version_info(version, purpose, maturity, "missing-info.ini");
  // A missing file only prints this message and changes nothing.
  EXPECT_EQ(cerr.text.str(), "Unable to open missing-info.ini containing product information\n");
  EXPECT_EQ(version, "2.1");
}

TEST_F(version_fixture, a_0x1a_line_does_not_end_the_version_file) {
  // The CRLF line ends are stripped from the values.
  folder.write("info.ini", "purpose=test\r\n\x1A\r\nProductVersion=3.4\r\n");
  std::string version, purpose, maturity;
  qvell::load_version_info(version, purpose, maturity, folder.utf8("info.ini"));
  EXPECT_EQ(version, "3.4");
  EXPECT_EQ(purpose, "test");
}

TEST_F(version_fixture, a_byte_order_mark_before_the_first_key_is_skipped_as_by_the_header) {
  folder.write("bom.ini", "\xEF\xBB\xBFProductVersion=3.4\npurpose=news\n");
  std::string version, purpose, maturity;
  qvell::load_version_info(version, purpose, maturity, folder.utf8("bom.ini"));
  EXPECT_EQ(version, "3.4");
  EXPECT_EQ(purpose, "news");
  EXPECT_NE(header("", folder.utf8("bom.ini")).find("Version: 3.4\n"), std::string::npos);
}

TEST_F(version_fixture, header_names_the_program_and_who_runs_it) {
  folder.write("info.ini",
               "ProductVersion=3.0.1\npurpose=on air\npurpose=ignored\nmaturity=release\n");
  // Here the header shows the first purpose line, whereas load_version_info keeps the last.
  EXPECT_EQ(header("Playout", folder.utf8("info.ini")),
            rule + "Playout\n" + rule + "\n" + "Version: 3.0.1\nPurpose: on air\n" +
                "Maturity: release\n" + process_lines());
}

TEST_F(version_fixture, header_leaves_out_empty_lines_and_survives_a_missing_file) {
  folder.write("info.ini", "purpose=\nmaturity=\n");
  // Empty purpose and maturity lines are left out, but the Version line stays even when empty.
  EXPECT_EQ(header("", folder.utf8("info.ini")), rule + "\n" + "Version: \n" + process_lines());
  EXPECT_EQ(header("", folder.utf8("missing.ini")),
            rule + "\n" + "Version information unavailable.\n" + process_lines());
}
