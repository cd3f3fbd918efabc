// Parameter reads and writes of function and geometry instances.
#include "sdk/geometry.h"

#include "sdk/function.h"
#include "sdk/plugin_parameter.h"

// The record gives the host the data type, plug-in name, byte offset and the word the host writes
// the value into; for a valid record the host's answer is returned unchanged.
int FUNCTION::get_params(PLUGIN_PARAMETER& record) const {
  int answer = _api__get_function_params(id_, record.data_type(), record.plugin_name(),
                                         record.byte_offset(), record.value_word());
  if (!record.valid()) {
    record.clear_value();
    return 0;
  }
  return answer;
}

// Unlike the read, this also passes the record's string length and host word along with the value
// word.
int FUNCTION::set_params(const PLUGIN_PARAMETER& record) const {
  if (!record.valid()) return 0;
  return _api__set_function_params(id_, record.data_type(), record.plugin_name(),
                                   record.byte_offset(), record.value_word(),
                                   record.string_length(), record.host_word());
}

// A character property travels word by word in the host's order of the text-property calls.
static int get_text_property(int id, CHARACTER_PROPERTY& p) {
  // Scalars go by address and position, rotation, scale and the four extra vectors go without &,
  // so the host fills every field of p in place.
  return _api__get_text_property(
      id, p.index, p.mask, &p.flag, &p.letter_spacing, &p.transparency_mode, &p.color_mode,
      &p.position_mode, &p.rotation_mode, &p.scale_mode, &p.extra_mode, &p.transparency, &p.red,
      &p.green, &p.blue, p.position, p.rotation, p.scale, p.extra_vectors[0], p.extra_vectors[1],
      p.extra_vectors[2], p.extra_vectors[3], &p.extra_value);
}

// The write passes the values themselves in the host's order of the set call, starting with the
// same index and mask that select what the read fetched.
static int set_text_property(int id, const CHARACTER_PROPERTY& p) {
  return _api__set_text_property(id, p.index, p.mask, p.flag, p.letter_spacing,
                                 p.transparency_mode, p.color_mode, p.position_mode,
                                 p.rotation_mode, p.scale_mode, p.extra_mode, p.transparency,
                                 p.red, p.green, p.blue, p.position, p.rotation, p.scale,
                                 p.extra_vectors[0], p.extra_vectors[1]);
}

int GEOMETRY::get_params(PLUGIN_PARAMETER& record) const {
  int answer = 0;
  // Character-property records never go through the generic geometry-parameter call; when the
  // record has no CHARACTER_PROPERTY attached, no host call is made and answer stays 0.
  if (record.data_type() == ZEL_TYPE_CHARACTER_PROPERTY) {
    if (CHARACTER_PROPERTY* p = record.character_property()) answer = get_text_property(id_, *p);
  } else {
    answer = _api__get_geom_params(id_, record.data_type(), record.plugin_name(),
                                   record.byte_offset(), record.value_word());
  }
  // The check comes after the read, so an unbound record ends with its value cleared and gives 0,
  // whatever the host answered.
  if (!record.valid()) {
    record.clear_value();
    return 0;
  }
  return answer;
}

int GEOMETRY::set_params(const PLUGIN_PARAMETER& record) const {
  // An unbound record reaches no host call at all.
  if (!record.valid()) return 0;
  if (record.data_type() == ZEL_TYPE_CHARACTER_PROPERTY) {
    const CHARACTER_PROPERTY* p = record.get_character_property();
    // A character-property record with no property attached gives 0 without calling the host.
    return p ? set_text_property(id_, *p) : 0;
  }
  return _api__set_geom_params(id_, record.data_type(), record.plugin_name(),
                               record.byte_offset(), record.value_word(), record.string_length(),
                               record.host_word());
}
