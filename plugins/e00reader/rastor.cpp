#include "plugins/e00reader/rastor.h"

#include "plugins/e00reader/e00_parser.h"
#include "plugins/e00reader/map_file.h"
#include "sdk/image.h"
#include "sdk/texture.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

namespace rastor {

namespace {

constexpr int function_plugin = 2;

// The container's geo-referenced image, if it shows one; sets the geo flag accordingly.
IMAGE current_image(block& b) {
  b.data.geo_flag = 0;
  IMAGE image;
  if (b.data.own_container.is_geo_image()) {
    TEXTURE texture;
    b.data.own_container.get_texture(texture);
    texture.get_image(image);
    if (image.valid()) b.data.geo_flag = 1;
  }
  return image;
}

// Every load in the process gets a generation of its own: a renderer that kept the data of a
// reader since removed may find a new reader's data at the same address, and must still see
// that it is new. Positive, so that it never meets a renderer's "nothing built yet".
std::int32_t next_generation() {
  static std::atomic<std::uint32_t> last{0};
  std::uint32_t g;
  do {
    g = ++last & 0x7fffffffu;
  } while (g == 0);
  return static_cast<std::int32_t>(g);
}

int image_id(const block& b, const IMAGE& image) { return b.data.geo_flag ? image.get_id() : -1; }

void report(const char* file, const std::string& problem) {
  std::clog << rastor_names::plugin << ": " << file << ": " << problem << std::endl;
}

void show_listing(block& b, const char* file, const std::string& listing) {
  if (!b.states_desc) return;
  size_t n = listing.size();
  if (n > static_cast<size_t>(states_desc_size)) {
    n = states_desc_size;
    report(file, "the list of states is cut to " + std::to_string(states_desc_size) +
                     " characters");
  }
  std::memcpy(b.states_desc, listing.data(), n);
  b.states_desc[n] = 0;
}

}  // namespace

void register_plugin() {
  using namespace rastor_names;
  tkRegisterPlugin(plugin);
  tkRegisterPluginFolder(folder);
  tkRegisterPluginType(function_plugin);
  tkRegisterParameterFileSelector(file_name, file_name_label, "", "", file_filter);
  tkRegisterParameterText(states_desc, states_desc_initial, states_desc_size, states_desc_lines);
  tkRegisterTotalSize(static_cast<int>(sizeof(block)));
}

void init_function(block& b) {
  b.data.own_container = CONTAINER();
  b.data.generation = 0;
  b.data.arc_count = 0;
  b.loaded_name[0] = 0;
  b.refused_name[0] = 0;
  b.data.image_id = no_image_yet;
  b.data.own_container.get_local();
}

void load(block& b) {
  IMAGE image = current_image(b);
  int current = image_id(b, image);
  const char* name = b.file_name ? b.file_name : "";
  if (std::strcmp(name, b.loaded_name) == 0 && current == b.data.image_id) return;
  std::string why;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(e00::open_map_file(name, why),
                                                        &std::fclose);
  if (!file) {
    // An empty name is no map yet, not a failure.
    if (*name && std::strncmp(name, b.refused_name, sizeof b.refused_name - 1) != 0) {
      report(name, "cannot open: " + why);
      std::snprintf(b.refused_name, sizeof b.refused_name, "%s", name);
    }
    return;
  }
  b.refused_name[0] = 0;
  std::snprintf(b.loaded_name, sizeof b.loaded_name, "%s", name);

  e00::point_transform transform;
  if (b.data.geo_flag)
    transform = [image](float& x, float& y) {
      float rx = x, ry = y, rz = 0;
      image.geo_llz2rs(x, y, 0, &rx, &ry, &rz);
      x = rx;
      y = ry;
    };
  // Whatever happens while reading, this load counts, so renderers drop what they built.
  struct counted {
    block& b;
    int image;
    ~counted() {
      b.data.generation = next_generation();
      b.data.image_id = image;
    }
  } count{b, current};
  e00::read_result result = e00::read_file(file.get(), b.data, transform);
  for (const std::string& problem : result.problems) report(name, problem);
  // The states of an earlier file are gone from the data, so from the listing too.
  show_listing(b, name, result.listing);
}

void exec_per_field(block& b) {
  IMAGE image = current_image(b);
  if (image_id(b, image) != b.data.image_id) load(b);
}

void cleanup(block& b) {
  e00::free_arcs(b.data);
  e00::free_states(b.data);
  b.data.generation = 0;
}

void dispatcher(block& b, int message, zel_word answer) {
  if (message != e00::get_data_message || !answer) return;
  *reinterpret_cast<e00_data**>(answer) = &b.data;
}

}  // namespace rastor
