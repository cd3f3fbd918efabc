#include "controls/image/image_control.h"

#include "control_plugin_test.h"
#include "zelhost/surface.h"

namespace {

using zelhost::param_kind;
using zelhost::reg_kind;
using zelhost::surface_store;

// Ulbrin on $show$pic below a hub on $show, with field id "img"; the host knows the image file
// C:\images\logo.tga and an image named fallback.
class ulbrin_test : public zelhost::testing::control_plugin_test {
 protected:
  void SetUp() override {
    control_plugin_test::SetUp();
    hub = function("$show", "Elmora");
    pic = h.ensure_path("$show$pic");
    ulbrin = function("$show$pic", "Ulbrin");
    set_param(ulbrin, "field_id", "img");
    surface_store::get().files["C:\\images\\logo.tga"] = zelhost::image_file{4, 4, 6408, {}};
    fallback = surface_store::get().add_image(2, 2, 6408);
    surface_store::get().images[fallback].name = "fallback";
  }
  std::string shown() { return get("$show$pic*TEXTURE*IMAGE"); }
  std::vector<const zelhost::image*> images_named(const std::string& name) {
    std::vector<const zelhost::image*> out;
    for (const auto& [id, img] : surface_store::get().images)
      if (img.name == name) out.push_back(&img);
    return out;
  }
  // Sets the value through the hub and expects it refused: the value reached the input and no
  // command followed, the hub's error is the one given, and the image shown is still `before`.
  void expect_refused(const std::string& value, const std::string& error,
                      const std::string& before) {
    const size_t from = mark();
    request(hub, "ON img SET " + value);
    std::vector<std::string> expected{"1 " + ref(pic) + "*FUNCTION*Ulbrin*input SET " + value};
    EXPECT_EQ(commands_since(from), expected);  // the value reached the input, nothing more
    EXPECT_EQ(param(hub, "error").substr(0, error.size()), error);
    EXPECT_EQ(shown(), before);
  }
  // The head of the SDK gate's refusal of an image named by more than one word.
  std::string object_name_refused() {
    return "Ulbrin error. Value refused: the name of an object is one word or one text in double "
           "quotes.  Command: '1 " + ref(pic) + "*IMAGE SET ";
  }
  int hub = -1, pic = -1, ulbrin = -1, fallback = -1;
};

TEST_F(ulbrin_test, registers_its_parameters_the_default_image_and_refresh) {
  expect_control_registration(
      "Ulbrin", "Binds control of image to a Elmora.", "",
      {{"expose_image_pos", "Expose Image Position", param_kind::boolean, "0"},
       {"expose_image_scaling", "Expose Image Scaling", param_kind::boolean, "0"},
       {"deny_browsing_upwards", "Deny Browsing Upwards", param_kind::boolean, "0"},
       {"image_prefix", "Image location prefix", param_kind::string, "", 64, 256},
       {"input", "Input value", param_kind::string, "", 64, 65536},
       {"def_image", "Default Image", param_kind::image, ""}});
  const auto& regs = h.plugin("Ulbrin")->regs;
  ASSERT_EQ(regs.back().kind, reg_kind::push_button);
  EXPECT_EQ(regs.back().name, "refresh");
  EXPECT_EQ(regs.back().button_id, 1);
}

TEST_F(ulbrin_test, describes_the_image_field_and_the_exposed_texture_duplets) {
  set_param(ulbrin, "description", "Logo");
  const std::string input = ref(pic) + "*FUNCTION*Ulbrin*input:image:::65536:Logo";
  EXPECT_EQ(request(hub, "LIST"), "img:" + input + ":location=1/1\n");
  set_param(ulbrin, "deny_browsing_upwards", "1");
  set_param(ulbrin, "expose_image_pos", "1");
  set_param(ulbrin, "expose_image_scaling", "1");
  EXPECT_EQ(
      request(hub, "LIST"),
      "img:" + input + ":denybrowseup:location=1/1\n" + "img.image_position:" + ref(pic) +
          "*TEXTURE*POSITION:duplet:-1000.0 -1000.0:1000.0 1000.0::Logo (Texture Position)\n" +
          "img.image_scaling:" + ref(pic) +
          "*TEXTURE*SCALING:duplet:0.0 0.0:1000.0 1000.0::Logo (Texture Scaling)\n");
  request(hub, "ON img.image_position SET 0.5 -2");
  request(hub, "ON img.image_scaling SET 3 4");
  EXPECT_EQ(request(hub, "ON img.image_position GET"), "0.5 -2");
  EXPECT_EQ(request(hub, "ON img.image_scaling GET"), "3 4");
}

TEST_F(ulbrin_test, an_input_is_completed_by_the_prefix_and_quoted_for_the_host) {
  set_param(ulbrin, "image_prefix", "C:\\images");
  const size_t from = mark();
  request(hub, "ON img SET  logo.tga\t");
  EXPECT_EQ(commands_since(from).back(), "1 " + ref(pic) + "*IMAGE SET \"C:\\images\\logo.tga\"");
  EXPECT_EQ(shown(), "C:\\images\\logo.tga");
  request(hub, "ON img SET IMAGE*fallback");
  EXPECT_EQ(shown(), "IMAGE*fallback");
}

TEST_F(ulbrin_test, a_refused_image_falls_back_to_the_default_image) {
  set_param(ulbrin, "def_image", "IMAGE*fallback");
  request(hub, "ON img SET C:\\images\\logo.tga");
  request(hub, "ON img SET missing.tga");
  EXPECT_EQ(shown(), "IMAGE*fallback");
  EXPECT_TRUE(images_named("control_image_invisible").empty());
}

TEST_F(ulbrin_test, without_a_default_image_an_invisible_image_is_made_once_and_shown) {
  request(hub, "ON img SET missing.tga");
  auto invisible = images_named("control_image_invisible");
  ASSERT_EQ(invisible.size(), 1u);
  EXPECT_EQ(invisible[0]->width, 10);
  EXPECT_EQ(invisible[0]->height, 10);
  EXPECT_EQ(invisible[0]->format, 6408);
  EXPECT_EQ(invisible[0]->pixels, std::vector<std::uint32_t>(100, 0u));
  EXPECT_EQ(invisible[0]->texture_builds, 1);
  EXPECT_EQ(shown(), "control_image_invisible");
  // A second instance finds the image by name.
  int other = function("$show$pic2", "Ulbrin");
  set_param(other, "input", "also_missing.tga");
  EXPECT_EQ(images_named("control_image_invisible").size(), 1u);
  EXPECT_EQ(get("$show$pic2*TEXTURE*IMAGE"), "control_image_invisible");
}

TEST_F(ulbrin_test, reading_the_field_gives_the_shown_image_without_the_prefix) {
  set_param(ulbrin, "image_prefix", "C:\\images\\");
  request(hub, "ON img SET logo.tga");
  EXPECT_EQ(request(hub, "ON img GET"), "logo.tga");
  EXPECT_EQ(param(ulbrin, "input"), "logo.tga");
  set_param(ulbrin, "image_prefix", "D:\\");
  EXPECT_EQ(request(hub, "ON img GET"), "C:\\images\\logo.tga");
}

}  // namespace

namespace {

// A file name never holds a double quote: one inside the value would end the quoted location
// early, and what follows would reach the host as command text.
TEST_F(ulbrin_test, refuses_a_value_with_a_double_quote_and_tells_the_control_application) {
  request(hub, "ON img SET C:\\images\\logo.tga");
  const std::string before = shown();
  for (const std::string value : {"a\" *ACTIVE SET 0 \"b", "\"a\" *ACTIVE SET 0 \"b\"",
                                  "IMAGE*fallback\" x", "\"", "\"\"\""}) {
    SCOPED_TRACE(value);
    expect_refused(value, object_name_refused(), before);
  }
  const size_t from = mark();
  request(hub, "ON img SET \"D:/pics/logo.tga\"");  // quoted as a whole, as before
  EXPECT_EQ(param(hub, "error"), "");
  const std::vector<std::string> sent = commands_since(from);
  EXPECT_NE(std::find(sent.begin(), sent.end(),
                      "1 " + ref(pic) + "*IMAGE SET \"D:/pics/logo.tga\""),
            sent.end());
}

// An image of the host goes to it unquoted, and its name holds no blank: one in the value would
// end the location and leave the rest to the host as command text.
TEST_F(ulbrin_test, refuses_an_unquoted_image_name_with_a_blank) {
  request(hub, "ON img SET IMAGE*fallback");
  const std::string before = shown();
  set_param(ulbrin, "image_prefix", "IMAGE*folder/");
  for (const std::string value :
       {"IMAGE*a *ACTIVE SET 0", "IMAGE*fallback\t*ACTIVE SET 0", "IMAGE*folder/a *ACTIVE SET 0"}) {
    SCOPED_TRACE(value);
    expect_refused(value, object_name_refused(), before);
  }
  // A file location goes quoted, blanks and all.
  surface_store::get().files["C:\\my images\\a b.tga"] = zelhost::image_file{4, 4, 6408, {}};
  set_param(ulbrin, "image_prefix", "C:\\my images");
  request(hub, "ON img SET a b.tga");
  EXPECT_EQ(param(hub, "error"), "");
  EXPECT_EQ(shown(), "C:\\my images\\a b.tga");
}

}  // namespace
