/*
 * Drives the plugin through the test host. Each test adds Wilmorth to containers that have a text
 * geometry, sets its parameters by path, renders fields and reads the text the host holds. The
 * fixture pins the clock, the process zone and the locale directory through environment variables,
 * so every expected text follows from one fixed moment in UTC. The tests cover registration,
 * per-field output, offsets and zones, per-instance languages, lower case, language fallbacks, the
 * host's font code and containers without a geometry.
 */
#include "plugins/systemtime/system_time.h"

#include "host_test.h"
#include "scoped_env.h"

#include <clocale>

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;
using zelhost::testing::scoped_env;

constexpr const char* clock_path = "$clock";
constexpr const char* monday_14_05_09_utc = "1236607509";  // 9 March 2009

class perrin_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    // SetUp runs after the members below are built, so the clock instance already sees the pinned
    // environment.
    add(clock_path);
  }
  // Wilmorth on a new container with the host's text geometry.
  int add(const std::string& path) {
    // The container gets the host's text geometry first, so the plugin finds one on each field.
    h.set_geometry(container(path), "Text");
    return function(path, "Perrin");
  }
  void param(const std::string& name, const std::string& value,
             const std::string& path = clock_path) {
    set(path + "*FUNCTION*Wilmorth*" + name, value);
  }
  std::string shown(const std::string& path = clock_path) { return get(path + "*GEOM*TEXT"); }
  // Renders one field and gives what the clock shows then.
  std::string field(const std::string& path = clock_path) {
    h.render_fields(1);
    return shown(path);
  }

  // These pin the time the plugin reads, the process zone and the place its language locales load
  // from; each is put back when the fixture ends.
  scoped_env time{"ZEL_SYSTEM_TIME", monday_14_05_09_utc};
  scoped_env zone{"TZ", "UTC0"};
  scoped_env locales{"LOCPATH", ZEL_TEST_LOCALE_DIR};
};

TEST_F(perrin_test, registers_format_user_data_language_offsets_zones_and_case) {
  zelhost::plugin_file* p = h.plugin("Wilmorth");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->file_name, "Perrin");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "Tools");
  std::vector<std::string> exported;
  for (const auto& e : p->entries) exported.push_back(e.first);
  EXPECT_EQ(exported, (std::vector<std::string>{"PLUGIN_CHANGED_CALLBACK",
                                                "PLUGIN_CLEANUP_FUNCTION", "PLUGIN_EXEC_PER_FIELD",
                                                "PLUGIN_INIT", "PLUGIN_INIT_FUNCTION"}));
  struct row {
    const char* name;
    const char* label;
    reg_kind kind;
    param_kind type;
    const char* def;
  };
  // One row per index; the user-data row has no name, label or default of its own.
  const row table[] = {
      {"FORMAT", "format (aAbBcdDHIijlmMpSUwWxXyYzZ/:,. )", reg_kind::plugin_param,
       param_kind::string, "H:M:S"},
      {"", "", reg_kind::user_data, param_kind::integer, ""},
      {"LANGUAGE", "Language", reg_kind::plugin_param, param_kind::radio, "0"},
      {"OFFSET", "Seconds offset from system clock", reg_kind::plugin_param, param_kind::integer,
       "0"},
      {"HOFFSET", "Hours offset from system clock", reg_kind::plugin_param, param_kind::integer,
       "0"},
      {"system_tz", "System Time Zone", reg_kind::plugin_param, param_kind::string, ""},
      {"tz", "Show Time Zone", reg_kind::plugin_param, param_kind::string, ""},
      {"lowercase", "Lower Case Text", reg_kind::plugin_param, param_kind::boolean, "0"},
  };
  ASSERT_EQ(p->regs.size(), std::size(table));
  for (size_t i = 0; i < std::size(table); ++i) {
    const auto& r = p->regs[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(r.name, table[i].name);
    EXPECT_EQ(r.label, table[i].label);
    EXPECT_EQ(r.kind, table[i].kind);
    EXPECT_EQ(r.index, static_cast<int>(i));
    // Each slot lies index * zel_slot_size bytes in, the layout the plugin's slot() relies on.
    EXPECT_EQ(r.offset, r.index * zel_slot_size);
    if (r.kind != reg_kind::plugin_param) continue;
    EXPECT_EQ(r.type, table[i].type);
    if (r.type == param_kind::string) {
      EXPECT_EQ(r.text_default, table[i].def);
      EXPECT_EQ(r.size1, 20);
      EXPECT_EQ(r.size2, 40);
      EXPECT_EQ(r.allowed, "");
    } else {
      // Non-string defaults are compared as decimal text.
      EXPECT_EQ(std::to_string(r.int_default), table[i].def);
    }
  }
  EXPECT_EQ(p->regs[2].choices,
            (std::vector<std::string>{"Default", "English", "German", "Norwegian"}));
  EXPECT_EQ(p->regs[3].int_min, -1000);
  EXPECT_EQ(p->regs[3].int_max, 1000);
  EXPECT_EQ(p->regs[4].int_min, -24);
  EXPECT_EQ(p->regs[4].int_max, 24);
  ASSERT_EQ(p->info_texts.size(), 1u);
  EXPECT_EQ(p->info_texts[0].first, "info");
  const std::string& info = p->info_texts[0].second;
  // rfind from 0 returning 0 checks that the info text starts with this block; after it only the
  // last byte is pinned.
  EXPECT_EQ(info.rfind("Wilmorth v2.1 (May 19 2009)\n\nTime Zone: tzn[+|-]hh[:mm[:ss] ][dzn]\n"
                       "    tzn: Time zone name, e.g. PST\n    hh,mm,ss: Offsets from UTC\n"
                       "    dzn: Daylight-saving-time zone, e.g. PDT\n"
                       "    Examples: EST5EDT, PST5PDT, GST-1GDT\n\n",
                       0),
            0u);
  EXPECT_EQ(info.back(), '\n');
}

TEST_F(perrin_test, shows_the_time_every_field_by_its_format) {
  EXPECT_EQ(shown(), "");  // nothing before the first field
  // Taken before rendering, so the counts below cover the three fields rendered after it, each
  // writing the geometry and redrawing once.
  calls();
  EXPECT_EQ(field(), "14:05:09");
  h.render_fields(2);
  int writes = 0, redraws = 0;
  for (const auto& c : calls()) {
    writes += c.rfind("_api__set_geom_params(", 0) == 0;
    redraws += c == "_api__scene_redraw()";
  }
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(redraws, 3);

  // An empty format and one whose result is too long both show the no_text mark "####".
  const struct {
    const char* format;
    const char* shown;
  } cases[] = {{"D.l.Y", "9.3.2009"},
               {"i:M p", "2:05 PM"},
               {"%H", "%H"},
               {"", "####"},
               {"cccccccccccccccccccccc", "####"}};
  for (const auto& c : cases) {
    param("FORMAT", c.format);
    EXPECT_EQ(field(), c.shown) << c.format;
  }
  // 00:30 shows as 12 in the 12-hour hour i.
  scoped_env midnight{"ZEL_SYSTEM_TIME", "1236558600"};  // 00:30
  param("FORMAT", "i:M");
  EXPECT_EQ(field(), "12:30");
}

TEST_F(perrin_test, offsets_apply_in_the_process_zone_and_a_zone_of_its_own_ignores_them) {
  param("OFFSET", "30");
  param("HOFFSET", "-1");
  // 14:05:09 plus 30 seconds and minus one hour gives 13:05:39.
  EXPECT_EQ(field(), "13:05:39");
  param("FORMAT", "H:M:S Z");
  param("tz", "EST5EDT");
  // With a zone of its own the offsets are ignored, and EST5EDT is four hours behind UTC under
  // daylight-saving time here.
  EXPECT_EQ(field(), "10:05:09 EDT");
  param("system_tz", "PST8PDT");
  // system_tz changes nothing while tz is set.
  EXPECT_EQ(field(), "10:05:09 EDT");
  // The zone was the instance's alone: without it the clock is back in the process's zone.
  param("tz", "");
  EXPECT_EQ(field(), "13:05:39 UTC");
  // TZ in the environment is still the fixture's.
  EXPECT_STREQ(std::getenv("TZ"), "UTC0");
}

TEST_F(perrin_test, each_instance_keeps_its_zone_and_language) {
  add("$york");
  add("$oslo");
  param("tz", "EST5", "$york");
  param("FORMAT", "H B", "$york");
  param("LANGUAGE", "2", "$york");
  param("FORMAT", "H B", "$oslo");
  param("LANGUAGE", "3", "$oslo");
  param("FORMAT", "H B");
  param("LANGUAGE", "1");
  h.render_fields(1);
  // EST5 gives $york hour 09 with the German month name, $oslo shows the Norwegian one and the
  // clock the English one, all from one field.
  EXPECT_EQ(shown("$york"), "09 M\xc3\xa4rz");
  EXPECT_EQ(shown("$oslo"), "14 mars");
  EXPECT_EQ(shown(), "14 March");
  EXPECT_STREQ(std::setlocale(LC_TIME, nullptr), "C");  // the process's names are untouched
}

TEST_F(perrin_test, lowers_the_case_on_request) {
  param("LANGUAGE", "2");
  param("FORMAT", "A, D. B");
  EXPECT_EQ(field(), "Montag, 9. M\xc3\xa4rz");
  param("lowercase", "1");
  // Lowering also maps the month's non-ASCII letter, since it runs on the single-byte text before
  // transcoding.
  EXPECT_EQ(field(), "montag, 9. m\xc3\xa4rz");
}

TEST_F(perrin_test, a_language_out_of_range_or_unknown_keeps_the_earlier_one) {
  param("FORMAT", "B");
  param("LANGUAGE", "2");
  // 7 is past the four languages, and -1 wraps to a large unsigned value; both leave German in
  // place.
  for (const char* language : {"7", "-1"}) {
    param("LANGUAGE", language);
    EXPECT_EQ(field(), "M\xc3\xa4rz") << language;
  }
  // With no locale files to load, Norwegian can't be taken and German stays.
  scoped_env no_locales{"LOCPATH", "/nonexistent"};
  param("LANGUAGE", "3");
  EXPECT_EQ(field(), "M\xc3\xa4rz");
}

TEST_F(perrin_test, names_go_to_the_host_in_its_font_code) {
  // The font code is asked once per instance, so the instances made under each setting.
  h.config["MAIN*CONFIGURATION*FONT_CODE"] = "DEFAULT";
  add("$latin1");
  param("FORMAT", "B", "$latin1");
  param("LANGUAGE", "2", "$latin1");
  // Under DEFAULT the month keeps its single-byte form.
  EXPECT_EQ(field("$latin1"), "M\xe4rz");

  // The user's own locale may speak UTF-8; the host still gets each letter once.
  h.config["MAIN*CONFIGURATION*FONT_CODE"] = "UTF_8";
  // The default language follows LC_ALL; the two-byte form must appear once, not be encoded a
  // second time.
  scoped_env user_locale{"LC_ALL", "de_DE.UTF-8"};
  add("$default");
  param("FORMAT", "B", "$default");
  EXPECT_EQ(field("$default"), "M\xc3\xa4rz");
}

TEST_F(perrin_test, without_a_geometry_nothing_is_shown) {
  // A container with the plugin but no geometry.
  container("$bare");
  function("$bare", "Perrin");
  calls();
  h.render_fields(2);
  int writes = 0;
  for (const auto& c : calls()) writes += c.rfind("_api__set_geom_params(", 0) == 0;
  EXPECT_EQ(writes, 2);  // the clock with a geometry, alone
  EXPECT_EQ(shown(), "14:05:09");
}

}  // namespace
