#include "plugins/e00reader/rastor.h"

#include "e00_test_files.h"
#include "host_test.h"
#include "zelhost/surface.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace e00_files;

constexpr const char* file_param = "$map*FUNCTION*Rastor*file_name";
constexpr const char* states_param = "$map*FUNCTION*Rastor*states_desc";

class rastor_test : public zelhost::testing::host_test {
 protected:
  void SetUp() override {
    host_test::SetUp();
    reader = function("$map", "Rastor");
  }
  void TearDown() override {
    host_test::TearDown();
    for (const auto& p : files) std::remove(p.c_str());
  }
  std::string file(const std::string& name, const std::string& text) {
    files.push_back(write_temp(name, text));
    return files.back();
  }
  // What the reader answers to 'GETE'.
  e00_data* data() {
    e00_data* d = nullptr;
    h.dispatch(reader, e00::get_data_message, e00::dummy_argument, reinterpret_cast<zel_word>(&d));
    return d;
  }
  // Gives $map a texture with a geo-referenced image of 200 x 100 pixels over the given box.
  int show_geo_image(double lon0, double lat0, double lon1, double lat1) {
    int map = h.find_path("$map");
    _api__container_create_texture(map, "");
    int texture = -1;
    _api__container_get_texture(map, &texture);
    auto& store = zelhost::surface_store::get();
    int image = store.add_image(200, 100, 0);
    auto& values = store.find_image(image)->values;
    values["lon0"] = lon0;
    values["lat0"] = lat0;
    values["lon1"] = lon1;
    values["lat1"] = lat1;
    store.texture_of(texture)->image = image;
    return image;
  }

  int reader = -1;
  std::vector<std::string> files;
};

const std::string map_text =
    arc_section(arc(1, 10, 2, 1, {{0, 0}, {10, 0}, {10, 5}}) + arc(2, 20, 3, 2, {{10, 5}, {0, 5}})) +
    attribute_table({state(2, "Utah"), state(3, "Texas"), state(4, "Texas")});

TEST_F(rastor_test, registers_its_file_and_states_parameters_and_its_block_size) {
  zelhost::plugin_file* p = h.plugin("Rastor");
  EXPECT_EQ(p->type, 2);
  EXPECT_EQ(p->folder, "GIS");
  EXPECT_TRUE(p->info_texts.empty());
  ASSERT_EQ(p->regs.size(), 2u);
  const auto& f = p->regs[0];
  EXPECT_EQ(f.name, "file_name");
  EXPECT_EQ(f.label, "E00 File Name");
  EXPECT_EQ(f.type, zelhost::param_kind::file);
  EXPECT_EQ(f.text_default, "");
  EXPECT_EQ(f.pattern, "*.e00");
  const auto& s = p->regs[1];
  EXPECT_EQ(s.name, "states_desc");
  EXPECT_EQ(s.type, zelhost::param_kind::text);
  EXPECT_EQ(s.text_default, "States");
  EXPECT_EQ(s.size1, 500);
  EXPECT_EQ(s.size2, 80);
  EXPECT_EQ(s.offset, zel_slot_size);
  EXPECT_TRUE(p->total_size_registered);
  EXPECT_EQ(p->total_size, static_cast<int>(sizeof(rastor::block)));
}

TEST_F(rastor_test, reads_the_file_and_hands_its_data_to_whoever_asks_with_GETE) {
  e00_data* d = data();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->generation, 0);
  EXPECT_EQ(d->image_id, rastor::no_image_yet);
  EXPECT_EQ(get(states_param), "States");

  set(file_param, file("map.e00", map_text));
  EXPECT_GT(d->generation, 0);
  ASSERT_EQ(d->arc_count, 2);
  EXPECT_EQ(d->arcs[1]->user_id, 20);
  EXPECT_EQ(d->arcs[1]->points[2], 0);
  ASSERT_EQ(d->state_count, 2);
  EXPECT_STREQ(d->states[0]->name, "Texas");
  EXPECT_EQ(d->image_id, -1);
  EXPECT_EQ(d->geo_flag, 0);
  EXPECT_EQ(d->own_container.get_id(), h.find_path("$map"));
  EXPECT_EQ(get(states_param), " 1. Texas (3,4)\n 2. Utah (2)\n");
}

TEST_F(rastor_test, reads_again_only_for_another_file_or_another_image) {
  std::string first = file("first.e00", map_text);
  std::string second = file("second.e00", arc_section(arc(7, 1, 2, 1, {{-10, 5}})));
  e00_data* d = data();
  set(file_param, first);
  const std::int32_t g1 = d->generation;
  set(file_param, first);
  h.call_entry(inst(reader), "PLUGIN_LOAD");
  h.call_entry(inst(reader), "PLUGIN_AFTER_LOAD");
  h.render_fields(2);
  EXPECT_EQ(d->generation, g1);

  set(file_param, second);
  const std::int32_t g2 = d->generation;
  EXPECT_NE(g2, g1);
  ASSERT_EQ(d->arc_count, 1);
  EXPECT_EQ(d->state_count, 0);
  EXPECT_EQ(get(states_param), "");  // no table: no states, and none listed

  // A geo-referenced image on the container: the points become its pixels.
  int image = show_geo_image(-20, -10, 20, 10);
  h.render_fields(1);
  const std::int32_t g3 = d->generation;
  EXPECT_NE(g3, g2);
  EXPECT_NE(g3, g1);
  EXPECT_EQ(d->image_id, image);
  EXPECT_EQ(d->geo_flag, 1);
  ASSERT_EQ(d->arc_count, 1);
  EXPECT_FLOAT_EQ(d->arcs[0]->points[0], -50);  // longitude -10 of -20 .. 20 over 200 pixels
  EXPECT_FLOAT_EQ(d->arcs[0]->points[1], 25);   // latitude 5 of -10 .. 10 over 100 pixels
  h.render_fields(1);
  EXPECT_EQ(d->generation, g3);
}

// The map read before stays, and the designer reads why once in the log.
TEST_F(rastor_test, a_file_that_cannot_be_opened_changes_nothing_and_says_why_once) {
  e00_data* d = data();
  set(file_param, file("map.e00", map_text));
  const std::int32_t loaded = d->generation;
  log();
  const std::string missing = ::testing::TempDir() + "no-such-map.e00";
  set(file_param, missing);
  EXPECT_EQ(d->generation, loaded);
  EXPECT_EQ(d->arc_count, 2);
  h.render_fields(1);
  EXPECT_EQ(d->generation, loaded);
  h.call_entry(inst(reader), "PLUGIN_AFTER_LOAD");
  EXPECT_EQ(log(), "Rastor: " + missing + ": cannot open: No such file or directory\n");
}

// A renderer that kept the data of a reader since removed finds a new reader's data at the same
// address perhaps, and must still tell it from what it built before.
TEST_F(rastor_test, no_two_loads_in_the_process_share_a_generation) {
  std::string path = file("map.e00", map_text);
  set(file_param, path);
  const std::int32_t first = data()->generation;
  h.delete_instance(reader);
  reader = function("$map", "Rastor");
  set(file_param, path);
  EXPECT_GT(data()->generation, first);
}

// A device or a pipe would hold the host's thread for ever: refused at once, said once, and
// the map read before stays.
TEST_F(rastor_test, refuses_what_is_not_a_regular_file_and_keeps_the_map) {
  std::string dir = ::testing::TempDir() + std::to_string(::getpid()) + "-special";
  ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  std::string fifo = dir + "/pipe.e00";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  e00_data* d = data();
  // Before the first load every field tries again; the line is written once.
  log();
  set(file_param, "/dev/zero");
  h.render_fields(3);
  EXPECT_EQ(log(), "Rastor: /dev/zero: cannot open: a device, not a regular file\n");
  EXPECT_EQ(d->generation, 0);

  set(file_param, file("map.e00", map_text));
  const std::int32_t loaded = d->generation;
  const struct {
    std::string path;
    const char* why;
  } cases[] = {{"/dev/zero", "a device"}, {fifo, "a pipe"}, {dir, "a folder"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    log();
    set(file_param, c.path);
    EXPECT_EQ(log(), "Rastor: " + c.path + ": cannot open: " + c.why + ", not a regular file\n");
    EXPECT_EQ(d->generation, loaded);
    EXPECT_EQ(d->arc_count, 2);
    EXPECT_EQ(get(states_param), " 1. Texas (3,4)\n 2. Utah (2)\n");
  }
  ::unlink(fifo.c_str());
  ::rmdir(dir.c_str());
}

// A sparse file of two gigabytes of NUL bytes, without a line break: known from its first
// bytes, refused at once, never read to its end.
TEST_F(rastor_test, refuses_a_huge_file_without_text_from_its_first_bytes) {
  const std::string path = file("sparse.e00", "");
  ASSERT_EQ(::truncate(path.c_str(), 2LL << 30), 0);
  log();
  set(file_param, path);
  EXPECT_EQ(log(), "Rastor: " + path + ": the file holds no E00 text; it is not read\n");
  EXPECT_EQ(data()->arc_count, 0);
}

TEST_F(rastor_test, answers_GETE_only_and_only_where_an_answer_can_go) {
  zel_word answer = 1234;
  h.dispatch(reader, e00::get_data_message + 1, e00::dummy_argument,
             reinterpret_cast<zel_word>(&answer));
  EXPECT_EQ(answer, 1234);
  h.dispatch(reader, e00::get_data_message, e00::dummy_argument, 0);
  EXPECT_EQ(log(), "");
}

TEST_F(rastor_test, reports_what_it_mended_and_cuts_a_listing_to_its_parameter) {
  std::vector<record> many;
  for (int i = 0; i < 12; ++i)
    many.push_back(state(2 + i, "State number " + std::string(1, char('a' + i)) +
                                    " with a rather long name"));
  std::string path = file("long.e00", "ARC  3\n" + arc(1, 1, 2, 1, {{0, 0}}) +
                                          "         2         1\n" + attribute_table(many));
  log();
  set(file_param, path);
  std::string out = log();
  EXPECT_NE(out.find("Rastor: " + path + ": an unreadable arc header ends the arc section\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("Rastor: " + path + ": the list of states is cut to 500 characters\n"),
            std::string::npos) << out;
  std::string listing = get(states_param);
  EXPECT_EQ(listing.size(), 500u);
  EXPECT_EQ(listing.substr(0, 44), " 1. State number a with a rather long name (");
  EXPECT_EQ(data()->state_count, 12);
}

// One line a file for its points that are not numbers or lie beyond float range; the map keeps
// every other point, and the renderers get no such number to draw or to box.
TEST_F(rastor_test, reports_points_it_cannot_place_once_and_keeps_the_rest) {
  // An arc of three points whose second is given as text.
  auto arc_through = [](int number, const char* middle) {
    return arc(number, 1, 2, 1, {{0, 0}, {5, 5}, {10, 5}})
        .replace(71 + 43, 42, middle);
  };
  const std::string path = file(
      "bad.e00", arc_section(arc_through(1, " 1.0000000000000E+39 5.0000000000000E+00") +
                             arc_through(2, "                  nan                  nan") +
                             arc_through(3, " 1.0000000000000E+01                  inf")));
  log();
  set(file_param, path);
  EXPECT_EQ(log(), "Rastor: " + path +
                       ": 3 point(s) that are not numbers or lie beyond float range, the first "
                       "in arc 1, are left out of their arcs\n");
  e00_data* d = data();
  ASSERT_EQ(d->arc_count, 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(d->arcs[i]->point_count, 2);
    EXPECT_EQ(std::vector<float>(d->arcs[i]->points, d->arcs[i]->points + 4),
              (std::vector<float>{0, 0, 10, 5}));
  }
  h.render_fields(2);
  EXPECT_EQ(log(), "");
}

TEST_F(rastor_test, a_compressed_file_is_reported_as_one) {
  const std::string path = file("packed.e00",
                                "EXP  1 /maps/packed.e00\nARC  2~}         1}         1}\n");
  set(file_param, file("map.e00", map_text));
  log();
  set(file_param, path);
  EXPECT_EQ(log(), "Rastor: " + path +
                       ": the file is compressed (as e00conv writes it) and must be uncompressed "
                       "first\n");
  EXPECT_EQ(data()->arc_count, 0);
  EXPECT_EQ(data()->state_count, 0);
  EXPECT_EQ(get(states_param), "");
}

TEST_F(rastor_test, cleanup_frees_the_map_and_resets_the_generation) {
  set(file_param, file("map.e00", map_text));
  e00_data* d = data();
  h.call_entry(inst(reader), "PLUGIN_CLEANUP_FUNCTION");
  EXPECT_EQ(d->arc_count, 0);
  EXPECT_EQ(d->generation, 0);
  EXPECT_EQ(d->arcs[0], nullptr);
  EXPECT_EQ(d->state_count, 0);
}

}  // namespace
