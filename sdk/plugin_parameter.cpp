/*
 * Binds a record to one plug-in parameter and keeps its value in the record's own type. Binding
 * asks the host for the parameter's type, offset, string length and host word. For string and
 * character-property types it then allocates an owned buffer and points the value word at it.
 * Setters and getters convert between the caller's number and the record's type, with integers and
 * float bits in the value word's first four bytes. Copies duplicate the buffers and re-point the
 * value word; assignment copies first, then swaps.
 */
#include "sdk/plugin_parameter.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

bool is_string_type(unsigned t) { return t == ZEL_TYPE_FILE || t == ZEL_TYPE_STRING; }

// Truncation toward zero that stays defined for values no int can hold.
std::int32_t truncate(double v) {
  // NaN gives 0, and values at or past the int32 limits clamp, e.g. 3e9 → INT32_MAX and -1e10 →
  // INT32_MIN; inside the range the cast truncates, so 2.9 → 2 and -2.9 → -2.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// Frames each record that print writes out.
const char* const rule = "========================================";

}  // namespace

bool CHARACTER_PROPERTY::assign(const PLUGIN_PARAMETER& record) {
  const CHARACTER_PROPERTY* p = record.get_character_property();
  // False both for a record of another type and for a character-property record that holds no
  // buffer, such as one whose binding failed.
  if (record.data_type() != ZEL_TYPE_CHARACTER_PROPERTY || !p) return false;
  *this = *p;
  return true;
}

PLUGIN_PARAMETER::PLUGIN_PARAMETER(const char* plugin, const char* field) {
  set_plugin_parameter(plugin, field);
}

PLUGIN_PARAMETER::PLUGIN_PARAMETER(const PLUGIN_PARAMETER& other)
    : data_type_(other.data_type_),
      plugin_name_(other.plugin_name_),
      field_name_(other.field_name_),
      byte_offset_(other.byte_offset_),
      value_(other.value_),
      host_word_(other.host_word_),
      string_length_(other.string_length_),
      result_(other.result_) {
  // Own copies of the owned values, so that no buffer is ever shared or freed twice.
  if (other.text_) {
    // string_length_ + 1 copies the terminator too, which matches the buffer size that
    // allocate_value gave the source.
    size_t n = static_cast<size_t>(string_length_) + 1;
    text_ = std::make_unique<char[]>(n);
    std::memcpy(text_.get(), other.text_.get(), n);
    // The copied value word still holds the source's buffer address and would dangle once the
    // source is gone, so it is pointed at the new buffer.
    value_ = reinterpret_cast<zel_word>(text_.get());
  }
  if (other.property_) {
    property_ = std::make_unique<CHARACTER_PROPERTY>(*other.property_);
    // Same re-pointing for the property buffer.
    value_ = reinterpret_cast<zel_word>(property_.get());
  }
}

PLUGIN_PARAMETER& PLUGIN_PARAMETER::operator=(const PLUGIN_PARAMETER& other) {
  // The copy is made before anything in *this changes, so an allocation that throws leaves this
  // record as it was.
  PLUGIN_PARAMETER copy(other);
  swap(*this, copy);
  return *this;
}

void swap(PLUGIN_PARAMETER& a, PLUGIN_PARAMETER& b) noexcept {
  using std::swap;
  swap(a.data_type_, b.data_type_);
  swap(a.plugin_name_, b.plugin_name_);
  swap(a.field_name_, b.field_name_);
  swap(a.byte_offset_, b.byte_offset_);
  swap(a.value_, b.value_);
  swap(a.host_word_, b.host_word_);
  swap(a.string_length_, b.string_length_);
  swap(a.result_, b.result_);
  // The buffers travel with their value words, so after the swap each record's value word still
  // points into a buffer that record owns.
  swap(a.text_, b.text_);
  swap(a.property_, b.property_);
}

void PLUGIN_PARAMETER::clear() {
  plugin_name_.clear();
  field_name_.clear();
  text_.reset();
  property_.reset();
  data_type_ = ZEL_TYPE_NONE;
  byte_offset_ = 0;
  value_ = 0;
  host_word_ = 0;
  string_length_ = 0;
  result_ = 0;
}

int PLUGIN_PARAMETER::set_plugin_parameter(const char* plugin, const char* field) {
  // A null name returns before clear(), so the earlier binding stays intact.
  if (!plugin || !field) return 0;
  clear();
  plugin_name_ = plugin;
  field_name_ = field;
  int length = 0;
  // The host fills in the type, offset, string length and host word through the pointers; its
  // answer becomes result_, which valid() reads.
  result_ = _api__set_plugin_parameter(plugin_name_.c_str(), field_name_.c_str(), &data_type_,
                                       &byte_offset_, &length, &host_word_);
  string_length_ = length;
  // Refuses a negative length, or one over 1 << 24 such as (1 << 24) + 1, since either would size
  // the buffer.
  if (is_string_type(data_type_) && (length < 0 || length > max_string_length)) {
    // A length this record cannot hold: refuse the binding rather than size a buffer by it.
    std::string p = std::move(plugin_name_), f = std::move(field_name_);
    // clear() zeroes result_ and byte_offset_, so valid() is false; the names are put back so the
    // record still shows what was asked for.
    clear();
    plugin_name_ = std::move(p);
    field_name_ = std::move(f);
    return 0;
  }
  allocate_value();
  return result_;
}

void PLUGIN_PARAMETER::allocate_value() {
  value_ = 0;
  if (is_string_type(data_type_)) {
    // Adds one byte for the terminator and starts the value as an empty string; other types keep a
    // value word of 0 until a setter writes it.
    text_ = std::make_unique<char[]>(static_cast<size_t>(string_length_) + 1);
    text_[0] = 0;
    value_ = reinterpret_cast<zel_word>(text_.get());
  } else if (data_type_ == ZEL_TYPE_CHARACTER_PROPERTY) {
    property_ = std::make_unique<CHARACTER_PROPERTY>();
    value_ = reinterpret_cast<zel_word>(property_.get());
  }
}

void PLUGIN_PARAMETER::clear_value() {
  // The buffers stay, because for these types the value word holds their address; a
  // character-property value is left untouched.
  if (is_string_type(data_type_)) {
    if (text_) text_[0] = 0;
  } else if (data_type_ != ZEL_TYPE_CHARACTER_PROPERTY) {
    value_ = 0;
  }
}

bool PLUGIN_PARAMETER::numeric() const {
  // Counts as numeric every type code from FLOAT to RADIO inclusive.
  return data_type_ >= ZEL_TYPE_FLOAT && data_type_ <= ZEL_TYPE_RADIO;
}

void PLUGIN_PARAMETER::set_word32(std::uint32_t bits) {
  // Zeroing the whole word first leaves every byte past the first four at 0 when zel_word is wider
  // than 32 bits.
  value_ = 0;
  std::memcpy(&value_, &bits, sizeof bits);
}

std::uint32_t PLUGIN_PARAMETER::word32() const {
  std::uint32_t bits;
  std::memcpy(&bits, &value_, sizeof bits);
  return bits;
}

// ---- setters ----

bool PLUGIN_PARAMETER::set_float(float v) { return set_float(static_cast<double>(v)); }

bool PLUGIN_PARAMETER::set_float(double v) {
  if (!numeric()) return false;
  if (data_type_ == ZEL_TYPE_FLOAT) {
    // A FLOAT is stored as its bit pattern, e.g. 1.5 → 0x3FC00000.
    float f = static_cast<float>(v);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    set_word32(bits);
  } else {
    // The other numeric types store the truncated integer's bits, e.g. -2.7 → -2 → 0xFFFFFFFE.
    set_word32(static_cast<std::uint32_t>(truncate(v)));
  }
  return true;
}

bool PLUGIN_PARAMETER::set_int(int v) {
  // FLOAT is numeric too, so it is tested first; otherwise 1 would be stored as raw bits and read
  // back as a tiny float.
  if (data_type_ == ZEL_TYPE_FLOAT) return set_float(static_cast<double>(v));
  if (!numeric()) return false;
  set_word32(static_cast<std::uint32_t>(v));
  return true;
}

bool PLUGIN_PARAMETER::set_uint(unsigned v) {
  // For integer types the bits go in unchanged, so 4000000000 on an INT record reads back from
  // get_int as a negative number.
  if (data_type_ == ZEL_TYPE_FLOAT) return set_float(static_cast<double>(v));
  if (!numeric()) return false;
  set_word32(v);
  return true;
}

bool PLUGIN_PARAMETER::set_ulong(unsigned long v) {
  if (data_type_ == ZEL_TYPE_FLOAT) return set_float(static_cast<double>(v));
  if (!numeric()) return false;
  // The cast keeps the low 32 bits when long is wider.
  set_word32(static_cast<std::uint32_t>(v));
  return true;
}

bool PLUGIN_PARAMETER::set_bool(bool v) { return set_int(v ? 1 : 0); }

bool PLUGIN_PARAMETER::set_string(const char* text) {
  // Without a buffer (unbound or cleared record) nothing is written.
  if (!is_string_type(data_type_) || !text_) return false;
  size_t n = 0;
  if (text) {
    // memchr stops at the first terminator, so a short text is never read past its end.
    const size_t limit = static_cast<size_t>(string_length_);
    // The limit is the host's string length, e.g. 8 with "hello world" finds no terminator, so n =
    // 8, "hello wo" is stored and text_[8], the buffer's last byte, ends it; a null text stores an
    // empty string.
    const void* end = std::memchr(text, 0, limit);
    n = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : limit;
  }
  if (n) std::memcpy(text_.get(), text, n);
  text_[n] = 0;
  return true;
}

bool PLUGIN_PARAMETER::set_character_property(const CHARACTER_PROPERTY& property) {
  if (data_type_ != ZEL_TYPE_CHARACTER_PROPERTY) return false;
  // Makes a buffer if none is held and points the value word at it before copying in.
  if (!property_) {
    property_ = std::make_unique<CHARACTER_PROPERTY>();
    value_ = reinterpret_cast<zel_word>(property_.get());
  }
  *property_ = property;
  return true;
}

bool PLUGIN_PARAMETER::set_data(zel_word word) {
  if (data_type_ != ZEL_TYPE_DATA) return false;
  // The DATA word is kept at full pointer width, unlike the numeric types.
  value_ = word;
  return true;
}

// ---- getters ----

int PLUGIN_PARAMETER::get_int() const {
  // A FLOAT truncates toward zero, e.g. 3.9 → 3 and -3.9 → -3.
  if (data_type_ == ZEL_TYPE_FLOAT) return truncate(get_float());
  if (!numeric()) return 0;
  // Reads the first four bytes as signed, so a COLOR of 0xFFFFFFFF gives -1.
  return static_cast<std::int32_t>(word32());
}

long PLUGIN_PARAMETER::get_long() const { return get_int(); }

// Goes through get_int, so a COLOR of 0xFFFFFFFF passes through -1 and comes back as 4294967295.
unsigned PLUGIN_PARAMETER::get_uint() const { return static_cast<unsigned>(get_int()); }

double PLUGIN_PARAMETER::get_float() const {
  std::uint32_t bits = word32();
  switch (data_type_) {
    case ZEL_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
    case ZEL_TYPE_INT:
    case ZEL_TYPE_BOOL:
    case ZEL_TYPE_RADIO: return static_cast<std::int32_t>(bits);
    // COLOR is read as unsigned, e.g. 0xFF000000 → 4278190080.0 rather than a negative number.
    case ZEL_TYPE_COLOR: return bits;
    default: return 0;
  }
}

float PLUGIN_PARAMETER::get_single() const { return static_cast<float>(get_float()); }

bool PLUGIN_PARAMETER::get_bool() const {
  // Compares the number, not the bits, so -0.0 (bits 0x80000000) is false.
  if (data_type_ == ZEL_TYPE_FLOAT) return get_float() != 0;
  if (numeric()) return word32() != 0;
  // For other types any nonzero value word is true, so a string record that holds a buffer is true
  // even when its text is empty.
  return value_ != 0;
}

const char* PLUGIN_PARAMETER::get_string() const {
  // Can still be null for a string-type record whose buffer was never made.
  return is_string_type(data_type_) ? text_.get() : nullptr;
}

zel_word PLUGIN_PARAMETER::get_data() const { return data_type_ == ZEL_TYPE_DATA ? value_ : 0; }

// ---- sums ----

static double add(const PLUGIN_PARAMETER& p, double v) {
  switch (p.data_type()) {
    case ZEL_TYPE_FLOAT: return p.get_float() + v;
    case ZEL_TYPE_INT:
    case ZEL_TYPE_BOOL:
    case ZEL_TYPE_RADIO:
      // The sum is formed as long long, so INT 2147483647 + 1.0 gives 2147483648.0, and the number
      // is truncated first, so 5 + 2.9 gives 7.
      return static_cast<double>(static_cast<long long>(p.get_int()) + truncate(v));
    case ZEL_TYPE_COLOR:
      // COLOR wraps modulo 2^32, so 0xFFFFFFFF + 1 gives 0.
      return static_cast<std::uint32_t>(p.get_uint() + static_cast<std::uint32_t>(truncate(v)));
    default: return 0;
  }
}

double operator+(const PLUGIN_PARAMETER& p, float v) {
  // float arithmetic for a float record, as the record's own type
  if (p.data_type() == ZEL_TYPE_FLOAT) return p.get_single() + v;
  // Any other type widens v to double and goes through add.
  return add(p, v);
}
double operator+(const PLUGIN_PARAMETER& p, int v) { return add(p, v); }
double operator+(const PLUGIN_PARAMETER& p, double v) { return add(p, v); }
// The number-first forms forward to the record-first ones, so both orders give the same result.
double operator+(float v, const PLUGIN_PARAMETER& p) { return p + v; }
double operator+(int v, const PLUGIN_PARAMETER& p) { return p + v; }
double operator+(double v, const PLUGIN_PARAMETER& p) { return p + v; }

// ---- print ----

void PLUGIN_PARAMETER::print() const {
  const char* type_name = nullptr;
  switch (data_type_) {
    case ZEL_TYPE_FLOAT: type_name = "FLOAT"; break;
    case ZEL_TYPE_INT: type_name = "INT"; break;
    case ZEL_TYPE_BOOL: type_name = "BOOL"; break;
    case ZEL_TYPE_COLOR: type_name = "COLOR"; break;
    case ZEL_TYPE_RADIO: type_name = "RADIO"; break;
    case ZEL_TYPE_FILE: type_name = "FILE"; break;
    case ZEL_TYPE_STRING: type_name = "STRING"; break;
    case ZEL_TYPE_CHARACTER_PROPERTY: type_name = "CHARACTER_PROPERTY"; break;
    case ZEL_TYPE_DATA: type_name = "DATA"; break;
    default: break;
  }
  // A type outside the list prints only the rule and a blank line.
  if (!type_name) {
    std::printf("%s\n\n", rule);
    return;
  }
  std::printf("%s\n", rule);
  std::printf("plugin_name   = %s\n", plugin_name_.c_str());
  std::printf("field_name    = %s\n", field_name_.c_str());
  std::printf("byte_offset   = %d\n", static_cast<int>(byte_offset_));
  switch (data_type_) {
    case ZEL_TYPE_FLOAT: std::printf("value         = %f\n", get_float()); break;
    case ZEL_TYPE_INT:
    case ZEL_TYPE_BOOL:
    case ZEL_TYPE_RADIO: std::printf("value         = %d\n", get_int()); break;
    // COLOR is printed as hex from the raw bits, not through get_float.
    case ZEL_TYPE_COLOR: std::printf("value         = 0x%x\n", word32()); break;
    case ZEL_TYPE_FILE:
    case ZEL_TYPE_STRING:
      // A string record without a buffer prints an empty value.
      std::printf("value         = %s\n", text_ ? text_.get() : "");
      std::printf("string_length = %d\n", string_length_);
      break;
    // CHARACTER_PROPERTY and DATA land here.
    default: std::printf("value         = unable to display\n"); break;
  }
  std::printf("data_type     = %s\n", type_name);
  std::printf("%s\n\n", rule);
}
