#pragma once
// Wilmorth (the file Perrin.tkp): shows the time of day as the text of its container's text
// geometry, on every field: read in the process's zone with an offset or in a zone of its own,
// formatted by a letter format (time_format.h) in the instance's language, lowered on request
// and written in the host's text encoding.
namespace system_time_names {
constexpr char plugin[] = "Wilmorth";
constexpr char folder[] = "Tools";
constexpr char info_key[] = "info";
constexpr char format[] = "FORMAT";
constexpr char format_label[] = "format (aAbBcdDHIijlmMpSUwWxXyYzZ/:,. )";
constexpr char format_default[] = "H:M:S";
constexpr char language[] = "LANGUAGE";
constexpr char language_label[] = "Language";
constexpr char offset[] = "OFFSET";
constexpr char offset_label[] = "Seconds offset from system clock";
constexpr char hour_offset[] = "HOFFSET";
constexpr char hour_offset_label[] = "Hours offset from system clock";
constexpr char system_zone[] = "system_tz";
constexpr char system_zone_label[] = "System Time Zone";
constexpr char zone[] = "tz";
constexpr char zone_label[] = "Show Time Zone";
constexpr char lowercase[] = "lowercase";
constexpr char lowercase_label[] = "Lower Case Text";
// The two sizes of the string parameters as the editor takes them.
constexpr int string_width = 20;
constexpr int string_max_length = 40;
// The host's text geometry and its text field.
constexpr char text_geometry[] = "Text";
constexpr char text_field[] = "text";
}  // namespace system_time_names

namespace system_time {

// Parameter indices, in registration order (the user data takes index 1).
enum parameter : int {
  format_index = 0,
  user_data_index = 1,
  language_index = 2,
  offset_index = 3,
  hour_offset_index = 4,
  system_zone_index = 5,
  zone_index = 6,
  lowercase_index = 7
};

// The locale names of the languages, by LANGUAGE: the user's default, English, German,
// Norwegian. Single-byte locales, as the host's texts expect.
constexpr const char* language_locales[] = {"", "en_US.ISO-8859-1", "de_DE.ISO-8859-1",
                                            "nb_NO.ISO-8859-1"};

void register_plugin();
void init_function(void* data);
void changed(void* data, int index);
void exec_per_field(void* data);
void cleanup(void* data);

}  // namespace system_time
