#pragma once
// A record bound to one registered parameter of a plug-in (by plug-in name and parameter name),
// through which a plug-in reads and writes that parameter of another plug-in's instance with
// FUNCTION::get_params / set_params or the GEOMETRY pair. The host writes the data type, the
// byte offset, the string length and a word of its own at binding; the record keeps a typed
// value. String and character-property values live in buffers the record owns; the value word
// then holds their address, which is why it is pointer-sized.
#include "sdk/zelapi.h"

#include <cstdint>
#include <memory>
#include <string>

class PLUGIN_PARAMETER;

// The per-character property record of the host's text geometry: 35 words of 32 bits and a byte,
// in the host's order.
struct CHARACTER_PROPERTY {
  std::int32_t index = 0;  // position of the character in the text, from 0
  float letter_spacing = 0;
  std::int32_t transparency_mode = 0;
  float transparency = 1;
  std::int32_t color_mode = 0;  // 0: the character has no colour of its own
  float red = 1, green = 1, blue = 1;
  std::int32_t position_mode = 0;
  float position[3] = {0, 0, 0};
  std::int32_t rotation_mode = 0;
  float rotation[3] = {0, 0, 0};
  std::int32_t scale_mode = 0;
  float scale[3] = {1, 1, 1};
  std::int32_t extra_mode = 0;
  float extra_vectors[4][3] = {};
  std::int32_t extra_value = 0;
  std::int32_t mask = 1023;  // which properties the record carries: ten bits, all set
  unsigned char flag = 0;

  // Copies the property out of a character-property record; false for any other record.
  bool assign(const PLUGIN_PARAMETER& record);
};

class PLUGIN_PARAMETER {
 public:
  // Longest string value a record allocates for; a longer length from the host fails the binding.
  static constexpr int max_string_length = 1 << 24;

  PLUGIN_PARAMETER() = default;
  // Binds at once.
  PLUGIN_PARAMETER(const char* plugin, const char* field);
  PLUGIN_PARAMETER(const PLUGIN_PARAMETER& other);
  PLUGIN_PARAMETER& operator=(const PLUGIN_PARAMETER& other);
  ~PLUGIN_PARAMETER() = default;

  // Binds the record (dropping any earlier binding); 0 for a missing name, else the host's answer.
  int set_plugin_parameter(const char* plugin, const char* field);
  // Frees the names and the value and leaves the record unbound.
  void clear();
  bool valid() const { return byte_offset_ != 0 || result_ != 0; }

  // ---- setters; each returns whether the record's type took the value ----
  // FLOAT stores the number; INT, BOOL, COLOR and RADIO store it truncated toward zero.
  bool set_float(float v);
  bool set_float(double v);
  // FLOAT stores the number converted; INT, BOOL, COLOR and RADIO store it as it is.
  bool set_int(int v);
  bool set_uint(unsigned v);
  bool set_ulong(unsigned long v);
  bool set_bool(bool v);
  // FILE and STRING only: at most the string length in bytes, always terminated.
  bool set_string(const char* text);
  bool set_character_property(const CHARACTER_PROPERTY& property);
  bool set_data(zel_word word);

  // ---- getters ----
  // FLOAT truncated toward zero; INT, BOOL, COLOR and RADIO as they are; else 0.
  int get_int() const;
  long get_long() const;
  unsigned get_uint() const;
  // FLOAT as it is; INT, BOOL and RADIO as signed, COLOR as unsigned numbers; else 0.
  double get_float() const;
  float get_single() const;
  bool get_bool() const;
  // The buffer for FILE and STRING, else none.
  const char* get_string() const;
  zel_word get_data() const;
  const CHARACTER_PROPERTY* get_character_property() const { return property_.get(); }

  // Writes the record to standard output.
  void print() const;
  static int print_plugin_parameter(const char* plugin, const char* field) {
    return _api__print_plugin_parameter(plugin, field);
  }
  static int print_plugin_parameter_all(const char* plugin) {
    return _api__print_plugin_parameter_all(plugin);
  }

  // ---- the record's words, as the host call wrappers pass them ----
  unsigned data_type() const { return data_type_; }
  const char* plugin_name() const { return plugin_name_.c_str(); }
  const char* field_name() const { return field_name_.c_str(); }
  unsigned byte_offset() const { return byte_offset_; }
  zel_word* value_word() { return &value_; }
  const zel_word* value_word() const { return &value_; }
  zel_word host_word() const { return host_word_; }
  int string_length() const { return string_length_; }
  int binding_result() const { return result_; }
  CHARACTER_PROPERTY* character_property() { return property_.get(); }

  // After a read from an unbound record: first byte 0 for FILE and STRING, 0 for numbers.
  void clear_value();

  friend void swap(PLUGIN_PARAMETER& a, PLUGIN_PARAMETER& b) noexcept;

 private:
  bool numeric() const;
  void set_word32(std::uint32_t bits);
  std::uint32_t word32() const;
  void allocate_value();

  unsigned data_type_ = ZEL_TYPE_NONE;
  std::string plugin_name_;
  std::string field_name_;
  unsigned byte_offset_ = 0;
  zel_word value_ = 0;  // a number in its first four bytes, the DATA word, or a buffer's address
  zel_word host_word_ = 0;
  int string_length_ = 0;
  int result_ = 0;
  std::unique_ptr<char[]> text_;                  // FILE and STRING: string length + 1 bytes
  std::unique_ptr<CHARACTER_PROPERTY> property_;  // CHARACTER_PROPERTY
};

// The value plus a number, by type: FLOAT adds as floating point; INT, BOOL and RADIO add the
// number truncated to an integer; COLOR adds it as unsigned; other types give 0.
double operator+(const PLUGIN_PARAMETER& p, float v);
double operator+(const PLUGIN_PARAMETER& p, int v);
double operator+(const PLUGIN_PARAMETER& p, double v);
double operator+(float v, const PLUGIN_PARAMETER& p);
double operator+(int v, const PLUGIN_PARAMETER& p);
double operator+(double v, const PLUGIN_PARAMETER& p);
