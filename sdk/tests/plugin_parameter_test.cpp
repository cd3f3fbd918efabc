/*
 * Tests PLUGIN_PARAMETER against the host simulator. A record binds by plug-in and field name to a
 * data type, byte offset and string length reported by the host. The tests also cover typed
 * setters and getters with conversion, sums, copying, and moving values through set_params and
 * get_params on function and geometry instances. Each call of calls() returns the host calls since
 * the previous call, so a bare calls() first clears the record. log() plays the same role for the
 * probe plug-in's output.
 */
#include "sdk/plugin_parameter.h"

#include "sdk/container.h"
#include "sdk_host_test.h"

#include <cstring>

namespace {

using sdk_test::sdk_host_test;
using zelhost::param_kind;
using zelhost::registration;

constexpr const char* gauge = "Gauge";
// Used as both size fields of every registration, so each string parameter holds 8 characters.
constexpr int short_text = 8;

// data_type defaults to 0; passing one lets an integer kind register as COLOR or DATA.
registration param(param_kind kind, const char* name, unsigned data_type = 0) {
  registration r;
  r.type = kind;
  r.name = name;
  r.size1 = r.size2 = short_text;
  r.data_type = data_type;
  return r;
}

// An outside plug-in with a parameter of every data type.
class plugin_parameter_test : public sdk_host_test {
 protected:
  void SetUp() override {
    sdk_host_test::SetUp();
    // The declaration order fixes each parameter's slot, from f at 0 to d at 7, and the tests
    // multiply the slot by zel_slot_size for offsets.
    h.declare_stub(gauge, 2,
                   {param(param_kind::floating, "f"), param(param_kind::integer, "i"),
                    param(param_kind::boolean, "b"),
                    param(param_kind::integer, "c", ZEL_TYPE_COLOR),
                    param(param_kind::radio, "r"), param(param_kind::file, "file"),
                    param(param_kind::string, "s"),
                    param(param_kind::integer, "d", ZEL_TYPE_DATA)});
  }
};

TEST_F(plugin_parameter_test, binding_takes_type_offset_and_length_from_the_host) {
  const struct {
    const char* field;
    unsigned type;
    int index;
    int length;
  } table[] = {{"f", ZEL_TYPE_FLOAT, 0, 0},    {"i", ZEL_TYPE_INT, 1, 0},
               {"b", ZEL_TYPE_BOOL, 2, 0},     {"c", ZEL_TYPE_COLOR, 3, 0},
               {"r", ZEL_TYPE_RADIO, 4, 0},    {"file", ZEL_TYPE_FILE, 5, 1023},
               {"s", ZEL_TYPE_STRING, 6, short_text}, {"d", ZEL_TYPE_DATA, 7, 0}};
  // Only string-like records get a length: 1023 for "file" whatever its registered size, 8 from
  // the registration for "s", and 0 for the rest.
  for (const auto& row : table) {
    SCOPED_TRACE(row.field);
    calls();
    PLUGIN_PARAMETER p(gauge, row.field);
    // Binding costs exactly one host call, naming the plug-in and the field.
    EXPECT_EQ(calls(), std::vector<std::string>{"_api__set_plugin_parameter(\"Gauge\", \"" +
                                                std::string(row.field) + "\", &, &, &0, &)"});
    EXPECT_TRUE(p.valid());
    EXPECT_EQ(p.binding_result(), 1);
    EXPECT_EQ(p.data_type(), row.type);
    EXPECT_EQ(p.byte_offset(), static_cast<unsigned>(row.index * zel_slot_size));
    EXPECT_EQ(p.string_length(), row.length);
    EXPECT_STREQ(p.plugin_name(), gauge);
    EXPECT_STREQ(p.field_name(), row.field);
    // A string record starts with an empty buffer, not null.
    if (row.length) {
      EXPECT_STREQ(p.get_string(), "");
    }
  }
}

TEST_F(plugin_parameter_test, a_missing_plug_in_or_parameter_leaves_the_record_unbound) {
  for (auto [plugin, field] : {std::pair<const char*, const char*>{"Nowhere", "f"}, {gauge, "zz"}}) {
    PLUGIN_PARAMETER p;
    // Either an unknown plug-in or an unknown field returns 0 and leaves data_type 0 and no string
    // buffer.
    EXPECT_EQ(p.set_plugin_parameter(plugin, field), 0);
    EXPECT_FALSE(p.valid());
    EXPECT_EQ(p.data_type(), 0u);
    EXPECT_EQ(p.get_string(), nullptr);
  }
  PLUGIN_PARAMETER p;
  calls();
  // A null plug-in name is refused before any host call.
  EXPECT_EQ(p.set_plugin_parameter(nullptr, "f"), 0);
  EXPECT_TRUE(calls().empty());
}

TEST_F(plugin_parameter_test, a_length_too_large_to_allocate_fails_the_binding) {
  registration huge = param(param_kind::string, "s");
  // One over max_string_length makes the binding fail; the failed record also refuses set_string.
  huge.size2 = PLUGIN_PARAMETER::max_string_length + 1;
  h.declare_stub("Huge", 2, {huge});
  PLUGIN_PARAMETER p;
  EXPECT_EQ(p.set_plugin_parameter("Huge", "s"), 0);
  EXPECT_FALSE(p.valid());
  EXPECT_EQ(p.get_string(), nullptr);
  EXPECT_FALSE(p.set_string("x"));
}

TEST_F(plugin_parameter_test, setters_convert_to_the_record_type) {
  PLUGIN_PARAMETER f(gauge, "f"), i(gauge, "i"), b(gauge, "b"), c(gauge, "c"), r(gauge, "r");
  // Float to int truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
  EXPECT_TRUE(i.set_float(2.9));
  EXPECT_EQ(i.get_int(), 2);
  i.set_float(-2.9f);
  EXPECT_EQ(i.get_int(), -2);
  i.set_float(1e20);  // beyond int: saturates instead of undefined behaviour
  EXPECT_EQ(i.get_int(), 2147483647);
  // The reverse direction holds too: an int written to a float record reads back exactly, and a
  // float record read as int truncates -2.5 to -2.
  f.set_int(7);
  EXPECT_EQ(f.get_float(), 7.0);
  f.set_float(-2.5);
  EXPECT_EQ(f.get_int(), -2);
  // Any non-zero value reads as true; 0.0 reads as false.
  EXPECT_TRUE(f.get_bool());
  f.set_float(0.0f);
  EXPECT_FALSE(f.get_bool());
  b.set_bool(true);
  EXPECT_EQ(b.get_int(), 1);
  // Radio and colour records hold unsigned values and convert to double without a sign.
  r.set_uint(2);
  EXPECT_EQ(r.get_float(), 2.0);
  c.set_uint(0xFF000000u);
  EXPECT_EQ(c.get_float(), 4278190080.0);  // colours read as unsigned
  EXPECT_EQ(c.get_uint(), 0xFF000000u);
  c.set_ulong(0x1FF0000FFul);  // keeps the low 32 bits
  EXPECT_EQ(c.get_uint(), 0xFF0000FFu);
}

TEST_F(plugin_parameter_test, strings_are_cut_at_the_length_and_numbers_stay_off_them) {
  PLUGIN_PARAMETER s(gauge, "s"), d(gauge, "d"), i(gauge, "i");
  // Input is cut at the length of 8, so "twenty characters!!!" keeps "twenty c"; a null string
  // empties the buffer.
  EXPECT_TRUE(s.set_string("twenty characters!!!"));
  EXPECT_STREQ(s.get_string(), "twenty c");
  s.set_string(nullptr);
  EXPECT_STREQ(s.get_string(), "");
  const char* buffer = s.get_string();
  EXPECT_FALSE(s.set_int(5));  // would overwrite the buffer's address
  EXPECT_FALSE(s.set_float(1.0));
  EXPECT_EQ(s.get_string(), buffer);
  // A string setter on an int record fails and creates no buffer.
  EXPECT_FALSE(i.set_string("x"));
  EXPECT_EQ(i.get_string(), nullptr);
  // The value needs more than 32 bits, so DATA records keep 64-bit values; a non-DATA record
  // refuses set_data and reads 0.
  EXPECT_TRUE(d.set_data(0x123456789));
  EXPECT_EQ(d.get_data(), 0x123456789);
  EXPECT_FALSE(i.set_data(1));
  EXPECT_EQ(i.get_data(), 0);
  // Numeric getters on a string record give 0.
  EXPECT_EQ(s.get_int(), 0);
  EXPECT_EQ(s.get_float(), 0.0);
}

TEST_F(plugin_parameter_test, sums_follow_the_type) {
  PLUGIN_PARAMETER f(gauge, "f"), i(gauge, "i"), c(gauge, "c"), s(gauge, "s");
  f.set_float(1.5f);
  i.set_int(3);
  c.set_uint(0xFFFFFFFFu);
  // A float record adds in floating point on either side: 1.5 + 1.25 = 2.75.
  EXPECT_EQ(f + 1.25f, 2.75);
  EXPECT_EQ(2 + f, 3.5);
  // An int record truncates the other operand first: 2.9 becomes 2, and -1.5 becomes -1, so 3 - 1
  // = 2.
  EXPECT_EQ(i + 2.9, 5.0);  // the number truncated
  EXPECT_EQ(-1.5 + i, 2.0);
  EXPECT_EQ(c + 1, 0.0);    // unsigned arithmetic wraps
  // A string record contributes 0 to the sum.
  EXPECT_EQ(s + 1, 0.0);
}

TEST_F(plugin_parameter_test, copies_own_their_values) {
  PLUGIN_PARAMETER s(gauge, "s");
  s.set_string("first");
  PLUGIN_PARAMETER copy(s);
  EXPECT_TRUE(copy.valid());
  // A copy gets its own buffer, so writing to it leaves the source's "first" unchanged.
  EXPECT_NE(copy.get_string(), s.get_string());
  copy.set_string("second");
  EXPECT_STREQ(s.get_string(), "first");
  PLUGIN_PARAMETER assigned(gauge, "f");
  assigned = copy;
  EXPECT_STREQ(assigned.get_string(), "second");
  // Assignment takes the source's type too, turning a float record into a string record.
  EXPECT_EQ(assigned.data_type(), static_cast<unsigned>(ZEL_TYPE_STRING));
  assigned = assigned;  // self-assignment keeps the value
  EXPECT_STREQ(assigned.get_string(), "second");
  // A record bound at offset 0 stays bound in its copies.
  PLUGIN_PARAMETER first(gauge, "f");
  ASSERT_EQ(first.byte_offset(), 0u);
  EXPECT_TRUE(PLUGIN_PARAMETER(first).valid());
  // clear unbinds only this record; the copy keeps its own buffer and value.
  s.clear();
  EXPECT_FALSE(s.valid());
  EXPECT_EQ(s.get_string(), nullptr);
  EXPECT_STREQ(copy.get_string(), "second");
}

TEST_F(plugin_parameter_test, values_round_trip_through_an_instance) {
  // add_function attaches a Gauge instance to $a and returns the id that FUNCTION uses.
  const int id = h.add_function(container("$a"), gauge);
  FUNCTION fn(id);
  PLUGIN_PARAMETER f(gauge, "f"), i(gauge, "i"), s(gauge, "s"), d(gauge, "d");
  f.set_float(0.5f);
  i.set_int(-42);
  s.set_string("hello");
  d.set_data(-7);
  for (PLUGIN_PARAMETER* p : {&f, &i, &s, &d}) EXPECT_EQ(fn.set_params(*p), 1) << p->field_name();
  // The host shows each written value as text at the path container*FUNCTION*plug-in*field.
  EXPECT_EQ(get("$a*FUNCTION*Gauge*f"), "0.5");
  EXPECT_EQ(get("$a*FUNCTION*Gauge*i"), "-42");
  EXPECT_EQ(get("$a*FUNCTION*Gauge*s"), "hello");
  set("$a*FUNCTION*Gauge*s", "a long value from the host");
  PLUGIN_PARAMETER f2(gauge, "f"), i2(gauge, "i"), s2(gauge, "s"), d2(gauge, "d");
  for (PLUGIN_PARAMETER* p : {&f2, &i2, &s2, &d2}) EXPECT_EQ(fn.get_params(*p), 1) << p->field_name();
  EXPECT_EQ(f2.get_float(), 0.5);
  EXPECT_EQ(i2.get_int(), -42);
  // A longer value set by the host is cut to the record's 8 characters when read back.
  EXPECT_STREQ(s2.get_string(), "a long v");
  EXPECT_EQ(d2.get_data(), -7);
}

TEST_F(plugin_parameter_test, writes_go_through_the_host_with_the_record_words) {
  const int id = h.add_function(container("$a"), gauge);
  PLUGIN_PARAMETER s(gauge, "s");
  s.set_string("v");
  calls();
  FUNCTION(id).set_params(s);
  FUNCTION(id).get_params(s);
  const std::string offset = std::to_string(6 * zel_slot_size);
  // The write and the read each make one host call, using the offset of slot 6 for "s".
  EXPECT_EQ(calls(), (std::vector<std::string>{
                         "_api__set_function_params(" + std::to_string(id) + ", 8, \"Gauge\", " +
                             offset + ", &, 8, 6)",
                         "_api__get_function_params(" + std::to_string(id) + ", 8, \"Gauge\", " +
                             offset + ", &)"}));
}

TEST_F(plugin_parameter_test, unbound_records_are_not_written_and_read_as_cleared) {
  const int id = h.add_function(container("$a"), gauge);
  PLUGIN_PARAMETER missing(gauge, "nothing");
  calls();
  // An unbound record is not written: the call returns 0 with no host call, while the read below
  // still asks the host once.
  EXPECT_EQ(FUNCTION(id).set_params(missing), 0);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(FUNCTION(id).get_params(missing), 0);
  EXPECT_EQ(calls().size(), 1u);  // the read still asks the host
  EXPECT_EQ(missing.get_data(), 0);
  // Reading a string the function does not have leaves the record's string empty.
  PLUGIN_PARAMETER label(sdk_probe::name, "text");
  label.set_string("old");
  // Reading a field the function does not have returns 0 and empties the record's string,
  // replacing "old".
  EXPECT_EQ(FUNCTION(id).get_params(label), 0);
  EXPECT_STREQ(label.get_string(), "");
}

TEST_F(plugin_parameter_test, writing_a_parameter_does_not_call_the_changed_callback) {
  // probe attaches the SdkProbe plug-in; the first log() discards its output so far.
  const int id = probe("$a");
  log();
  PLUGIN_PARAMETER count(sdk_probe::name, "count"), text(sdk_probe::name, "text");
  count.set_int(9);
  text.set_string("written");
  EXPECT_EQ(FUNCTION(id).set_params(count), 1);
  EXPECT_EQ(FUNCTION(id).set_params(text), 1);
  // Writes through set_params reach the host values, as the gets below show, yet produce no log
  // output.
  EXPECT_EQ(log(), "");
  EXPECT_EQ(get("$a*FUNCTION*SdkProbe*count"), "9");
  EXPECT_EQ(get("$a*FUNCTION*SdkProbe*text"), "written");
  set("$a*FUNCTION*SdkProbe*count", "1");  // a host command does
  EXPECT_EQ(log(), "sdkprobe: changed 2\n");
}

TEST_F(plugin_parameter_test, print_writes_the_record_by_type) {
  PLUGIN_PARAMETER s(gauge, "s"), c(gauge, "c"), d(gauge, "d"), none;
  s.set_string("abc");
  c.set_uint(255);
  const std::string rule(40, '=');
  const std::string offset_s = std::to_string(6 * zel_slot_size);
  const std::string offset_c = std::to_string(3 * zel_slot_size);
  const std::string offset_d = std::to_string(7 * zel_slot_size);
  ::testing::internal::CaptureStdout();
  s.print();
  c.print();
  d.print();
  none.print();
  // Each record prints between two 40-character rules. Strings also print their length, colours
  // print in hex and DATA prints "unable to display". An unbound record prints only the rules.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            rule + "\nplugin_name   = Gauge\nfield_name    = s\nbyte_offset   = " + offset_s +
                "\nvalue         = abc\nstring_length = 8\ndata_type     = STRING\n" + rule +
                "\n\n" + rule + "\nplugin_name   = Gauge\nfield_name    = c\nbyte_offset   = " +
                offset_c + "\nvalue         = 0xff\ndata_type     = COLOR\n" + rule + "\n\n" +
                rule + "\nplugin_name   = Gauge\nfield_name    = d\nbyte_offset   = " + offset_d +
                "\nvalue         = unable to display\ndata_type     = DATA\n" + rule + "\n\n" +
                rule + "\n\n");
}

TEST_F(plugin_parameter_test, character_properties_round_trip_per_character) {
  const int geometry = h.set_geometry(container("$t"), "Text");
  PLUGIN_PARAMETER p("Text", "character_property");
  ASSERT_EQ(p.data_type(), static_cast<unsigned>(ZEL_TYPE_CHARACTER_PROPERTY));
  CHARACTER_PROPERTY fresh;
  // A new text geometry reports defaults such as mask 1023, transparency 1 and a z scale of 1.
  ASSERT_TRUE(fresh.assign(p));
  EXPECT_EQ(fresh.mask, 1023);
  EXPECT_EQ(fresh.transparency, 1.0f);
  EXPECT_EQ(fresh.scale[2], 1.0f);
  CHARACTER_PROPERTY second;
  second.index = 2;
  second.color_mode = 2;
  second.red = 0.5f;
  second.letter_spacing = 3;
  second.position[1] = 4;
  second.extra_vectors[1][2] = 6;
  // The index picks the character that the write and read apply to; here character 2 gets the
  // changed values.
  ASSERT_TRUE(p.set_character_property(second));
  EXPECT_EQ(GEOMETRY(geometry).set_params(p), 1);

  PLUGIN_PARAMETER reader("Text", "character_property");
  CHARACTER_PROPERTY wanted;
  wanted.index = 2;
  // Before a read, the record carries the wanted index so the host knows which character to
  // return.
  reader.set_character_property(wanted);
  EXPECT_EQ(GEOMETRY(geometry).get_params(reader), 1);
  CHARACTER_PROPERTY got;
  ASSERT_TRUE(got.assign(reader));
  EXPECT_EQ(got.color_mode, 2);
  EXPECT_EQ(got.red, 0.5f);
  EXPECT_EQ(got.letter_spacing, 3.0f);
  EXPECT_EQ(got.position[1], 4.0f);
  EXPECT_EQ(got.extra_vectors[1][2], 6.0f);
  // Character 1 was never written, so it reads back the defaults: colour mode 0 and red 1.
  wanted.index = 1;  // another character keeps the defaults
  reader.set_character_property(wanted);
  GEOMETRY(geometry).get_params(reader);
  got.assign(reader);
  EXPECT_EQ(got.color_mode, 0);
  EXPECT_EQ(got.red, 1.0f);
  // assign fails on a record that is not a character property.
  EXPECT_FALSE(got.assign(PLUGIN_PARAMETER(gauge, "f")));
}

}  // namespace
