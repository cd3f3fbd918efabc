/*
 * Checks the FUNCTION, GEOMETRY and GEOMOD wrappers against the fixture's recorded host. One table
 * shows that each operation sends exactly one host call with the handle's id first and its
 * arguments in order; further tests cover binding a geometry by name, by container and from a
 * running instance, the argument order of character properties, and text parameters stored on a
 * text geometry but refused by a function.
 */
#include "sdk/geometry.h"

#include "sdk/container.h"
#include "sdk/function.h"
#include "sdk/plugin_parameter.h"
#include "sdk_host_test.h"

#include <functional>

namespace {

using sdk_test::sdk_host_test;

class geometry_test : public sdk_host_test {};

// Replaces every "{id}" (four characters, hence the fixed length) with the decimal id.
std::string with_id(std::string text, int id) {
  for (size_t at; (at = text.find("{id}")) != std::string::npos;) text.replace(at, 4, std::to_string(id));
  return text;
}

// Outputs appear in the expected text by their value after "&", such as "&-1" for an unbound
// handle and "&0" for a zeroed int, or as a bare "&" where no value is recorded.
TEST_F(geometry_test, function_geometry_and_geomod_forward_with_their_id_first) {
  const char* name = nullptr;
  void* data = nullptr;
  float f = 0;
  int n = 0;
  float v[3] = {};
  OBJECT animation;
  GEOMOD geomod;
  const struct {
    const char* expected;
    std::function<void(int)> call;
  } table[] = {
      {"_api__get_function_type({id}, &)", [&](int id) { FUNCTION(id).get_type(&name); }},
      {"_api__get_function_dataptr({id}, &)", [&](int id) { FUNCTION(id).get_dataptr(&data); }},
      {"_api__function_dispatcher({id}, 200402060, 1, 2)",
       [](int id) { FUNCTION(id).dispatcher(200402060, 1, 2); }},
      {"_api__function_get_animation({id}, &-1)", [&](int id) { FUNCTION(id).get_animation(animation); }},
      {"_api__function_create_animation({id})", [](int id) { FUNCTION(id).create_animation(); }},
      {"_api__function_delete_animation({id})", [](int id) { FUNCTION(id).delete_animation(); }},
      {"_api__get_geom_type({id}, &)", [&](int id) { GEOMETRY(id).get_type(&name); }},
      {"_api__set_geom_changed({id})", [](int id) { GEOMETRY(id).set_changed(); }},
      {"_api__rebuild_geom({id})", [](int id) { GEOMETRY(id).rebuild(); }},
      {"_api__set_geom_texcoord_scale({id}, 0.5)", [](int id) { GEOMETRY(id).set_texcoord_scale(0.5f); }},
      {"_api__get_geom_texcoord_scale({id}, &)", [&](int id) { GEOMETRY(id).get_texcoord_scale(&f); }},
      {"_api__set_geom_detail_or_fontstyle({id}, 3)",
       [](int id) { GEOMETRY(id).set_detail_or_fontstyle(3); }},
      {"_api__get_geom_detail({id}, &0)", [&](int id) { GEOMETRY(id).get_detail(&n); }},
      {"_api__geom_dispatcher({id}, 5, 6, 7)", [](int id) { GEOMETRY(id).dispatcher(5, 6, 7); }},
      {"_api__get_geom_geomod({id}, 1, 2, &-1)", [&](int id) { GEOMETRY(id).get_geomod(1, 2, geomod); }},
      {"_api__geometry_get_animation({id}, &-1)", [&](int id) { GEOMETRY(id).get_animation(animation); }},
      {"_api__geometry_create_animation({id})", [](int id) { GEOMETRY(id).create_animation(); }},
      {"_api__geomod_init({id})",
       [&](int id) { GEOMOD(id).init(); }},
      {"_api__geomod_next_mesh({id}, &0)",
       [&](int id) { GEOMOD(id).next_mesh(&n); }},
      {"_api__geomod_goto_mesh({id}, 1, &0)",
       [&](int id) { GEOMOD(id).goto_mesh(1, &n); }},
      {"_api__geomod_get_mesh_type({id}, 1, &0)",
       [&](int id) { GEOMOD(id).get_mesh_type(1, &n); }},
      {"_api__geomod_get_num_mesh_verices({id}, 1, &0)",
       [&](int id) { GEOMOD(id).get_num_mesh_verices(1, &n); }},
      {"_api__geomod_next_vertex({id}, &0, &0)",
       [&](int id) { GEOMOD(id).next_vertex(&n, &n); }},
      {"_api__geomod_get_color({id}, 1, &)",
       [&](int id) { GEOMOD(id).get_color(1, v); }},
      {"_api__geomod_set_color({id}, 1, &)",
       [&](int id) { GEOMOD(id).set_color(1, v); }},
      {"_api__geomod_goto_vertex({id}, 1, 2, &0)",
       [&](int id) { GEOMOD(id).goto_vertex(1, 2, &n); }},
      {"_api__geomod_get_vertices({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).get_vertices(1, 2, v); }},
      {"_api__geomod_set_vertices({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).set_vertices(1, 2, v); }},
      {"_api__geomod_get_normals({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).get_normals(1, 2, v); }},
      {"_api__geomod_set_normals({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).set_normals(1, 2, v); }},
      {"_api__geomod_get_tex_coords({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).get_tex_coords(1, 2, v); }},
      {"_api__geomod_set_tex_coords({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).set_tex_coords(1, 2, v); }},
      {"_api__geomod_get_colors({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).get_colors(1, 2, v); }},
      {"_api__geomod_set_colors({id}, 1, 2, &)",
       [&](int id) { GEOMOD(id).set_colors(1, 2, v); }},
      {"_api__geomod_get_tex_coord({id}, 1, &, &)",
       [&](int id) { GEOMOD(id).get_tex_coord(1, v, v); }},
      {"_api__geomod_set_tex_coord({id}, 1, 1.5, 2.5)",
       [&](int id) { GEOMOD(id).set_tex_coord(1, 1.5f, 2.5f); }},
      {"_api__geomod_get_vertex({id}, &, &, &)",
       [&](int id) { GEOMOD(id).get_vertex(v, v, v); }},
      {"_api__geomod_set_vertex({id}, 0.5, 1.5, 2.5)",
       [&](int id) { GEOMOD(id).set_vertex(0.5f, 1.5f, 2.5f); }},
      {"_api__geomod_get_normal({id}, &, &, &)",
       [&](int id) { GEOMOD(id).get_normal(v, v, v); }},
      {"_api__geomod_set_normal({id}, 0.5, 1.5, 2.5)",
       [&](int id) { GEOMOD(id).set_normal(0.5f, 1.5f, 2.5f); }},
      {"_api__geomod_get_info({id}, &0, &0, &0, &0, &0)",
       [&](int id) { GEOMOD(id).get_info(&n, &n, &n, &n, &n); }},
  };
  // Forwarding alone is checked, so an id that names no object is enough.
  const int id = 900003;  // forwarding needs no live object
  for (const auto& row : table) {
    // Outputs go back to -1 and 0 before each row, because an earlier row may have written into
    // them and changed the recorded text.
    animation.set_id(-1);
    geomod.set_id(-1);
    n = 0;
    calls();
    row.call(id);
    EXPECT_EQ(calls(), std::vector<std::string>{with_id(row.expected, id)});
  }
}

// Geometry binders ask for type "GEOM" with code 50: by name through _api__get_objectid, from a
// container through _api__get_objectid_from_id with the container's id. Run inside the probe
// instance on $a, get_local binds to that container's geometry.
TEST_F(geometry_test, binders_use_geom_and_code_50) {
  const int c = container("$a");
  const int g = h.set_geometry(c, "Text");
  GEOMETRY geometry;
  calls();
  EXPECT_EQ(geometry.get_by_name("$a"), g);
  EXPECT_EQ(geometry.get_from_container(CONTAINER(c)), g);
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "_api__get_objectid(\"$a\", \"GEOM\", 50)",
                         "_api__get_objectid_from_id(" + std::to_string(c) + ", \"GEOM\", 50)"}));
  const int instance = probe("$a");
  GEOMETRY local;
  inside(instance, [&] { local.get_local(); });
  EXPECT_EQ(local.get_id(), g);
}

// set_text_property receives index 4, the fixed 1023, then flag, spacing, the six modes,
// transparency and red, green, blue, followed by five addresses. get_text_property passes every
// field by address; the recorded "&2" to "&8" show the modes being passed through their own
// addresses, which is how transparency_mode and blue read back afterwards.
TEST_F(geometry_test, character_properties_travel_in_the_host_order) {
  const int g = h.set_geometry(container("$t"), "Text");
  PLUGIN_PARAMETER p("Text", "character_property");
  CHARACTER_PROPERTY c;
  c.index = 4;
  c.flag = 1;
  c.letter_spacing = 0.5f;
  c.transparency_mode = 2;
  c.color_mode = 3;
  c.position_mode = 5;
  c.rotation_mode = 6;
  c.scale_mode = 7;
  c.extra_mode = 8;
  c.transparency = 0.25f;
  c.red = 0.125f;
  c.green = 0.375f;
  c.blue = 0.625f;
  p.set_character_property(c);
  calls();
  GEOMETRY(g).set_params(p);
  GEOMETRY(g).get_params(p);
  const std::string id = std::to_string(g);
  EXPECT_EQ(calls(),
            (std::vector<std::string>{
                "_api__set_text_property(" + id +
                    ", 4, 1023, 1, 0.5, 2, 3, 5, 6, 7, 8, 0.25, 0.125, 0.375, 0.625, &, &, &, &, &)",
                "_api__get_text_property(" + id +
                    ", 4, 1023, &, &, &2, &3, &5, &6, &7, &8, &, &, &, &, &, &, &, &, &, &, &, &0)"}));
  // get: transparency mode at word 2 comes back through its own address
  EXPECT_EQ(p.get_character_property()->transparency_mode, 2);
  EXPECT_EQ(p.get_character_property()->blue, 0.625f);
}

// Each of the three text parameters is accepted with result 1 and stored as text under
// $t*GEOM*..., the float kerning 1.5 as "1.5"; reading "text" back gives "Hello".
TEST_F(geometry_test, text_geometry_parameters_are_written_without_the_changed_callback) {
  const int g = h.set_geometry(container("$t"), "Text");
  PLUGIN_PARAMETER text("Text", "text"), kerning("Text", "kerning"), orientation("Text", "orientation");
  text.set_string("Hello");
  kerning.set_float(1.5f);
  orientation.set_string("RIGHT");
  for (auto* p : {&text, &kerning, &orientation}) EXPECT_EQ(GEOMETRY(g).set_params(*p), 1);
  EXPECT_EQ(get("$t*GEOM*TEXT"), "Hello");
  EXPECT_EQ(get("$t*GEOM*KERNING"), "1.5");
  EXPECT_EQ(get("$t*GEOM*ORIENTATION"), "RIGHT");
  PLUGIN_PARAMETER read("Text", "text");
  EXPECT_EQ(GEOMETRY(g).get_params(read), 1);
  EXPECT_STREQ(read.get_string(), "Hello");
  // A function is no geometry: the same record does not reach it.
  EXPECT_EQ(FUNCTION(g).set_params(text), 0);
}

}  // namespace
