#pragma once
// A font the host has loaded, found by name: its characters' metrics and kerning.
#include "sdk/object.h"

class FONT : public OBJECT {
 public:
  using OBJECT::OBJECT;

  int get_by_name(const char* name) { return id_ = _api__get_font_objectid(name); }

  int reload() const { return _api__font_reload(id_); }
  int close() const { return _api__font_close(id_); }
  // The character's name text belongs to the host.
  int get_char_name(int character, const char** name) const { return _api__get_font_char_name(id_, character, name); }
  int get_char_used(int character, int* used) const { return _api__get_font_char_used(id_, character, used); }
  int get_char_advance(int character, float* v) const { return _api__get_font_char_advance(id_, character, v); }
  int get_char_width(int character, float* v) const { return _api__get_font_char_width(id_, character, v); }
  int get_char_height(int character, float* v) const { return _api__get_font_char_height(id_, character, v); }
  int get_char_kerning(int first, int second, float* kerning) const {
    return _api__get_font_char_kerning(id_, first, second, kerning);
  }
  int set_char_kerning(int first, int second, float kerning) const {
    return _api__set_font_char_kerning(id_, first, second, kerning);
  }
  int get_bounding_box(float* x0, float* y0, float* x1, float* y1) const {
    return _api__get_font_bounding_box(id_, x0, y0, x1, y1);
  }
  // geomod: a GEOMOD handle with the character's meshes of that kind, as GEOMETRY::get_geomod.
  int get_geomod(int character, int mesh_kind, int flags, OBJECT& geomod) const {
    return _api__get_font_geomod(id_, character, mesh_kind, flags, geomod.id_ptr());
  }
};
