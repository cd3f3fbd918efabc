#pragma once
// Reading small XML documents in memory through expat, driven by a stack of handlers: one per
// open element, each deciding which handler takes each of its child elements.
#include <qvell/logger_base.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// One open element's reader.
class xml_handler {
 public:
  // Looked up by a plain name without making a string of it.
  typedef std::map<std::string, std::string, std::less<>> attribute_map;

  virtual ~xml_handler() = default;
  // The handler for a child element: a new one, this one again, or none to skip the child
  // with its whole subtree. The parser owns what is returned.
  virtual xml_handler* start_element(const std::string& name, const attribute_map& attributes);
  virtual void end_element();

  // Character data collected for the element (and for every child it handles itself).
  std::string text;

  // False for a handler that its parent keeps and hands out again for every child it reads:
  // the parser never deletes it.
  bool owned_by_parser() const { return owned; }
  // False for a handler that never reads its text: the parser does not collect it.
  bool collects_text() const { return collecting; }
  // False for a handler that never looks at its children's attributes: the parser hands it
  // an empty map and does not read them.
  bool reads_attributes() const { return reading_attributes; }

 protected:
  void keep_for_reuse() { owned = false; }
  void ignore_text() { collecting = false; }
  void ignore_attributes() { reading_attributes = false; }
  // For a handler that reads its children straight from expat's own name and attribute list
  // (start_raw_element): no name string and no map is made for them. The list readers take
  // every value this way.
  void read_raw_children() { reading_raw = true; }

 private:
  friend class xml_parser;
  // A child as expat reports it: its name as written, its attributes as name and value pairs
  // ending in a null pointer, both still escaped (xml_raw_attribute and xml_unescaped_into
  // read them). Called in place of start_element once read_raw_children was called.
  virtual xml_handler* start_raw_element(const char* name, const char* const* attributes);

  bool owned = true;
  bool collecting = true;
  bool reading_attributes = true;
  bool reading_raw = false;
};

// For start_raw_element. Whether a raw element name is this name.
inline bool xml_raw_name_is(const char* raw, std::string_view name) {
  for (char c : name)
    if (*raw++ != c) return false;
  return *raw == 0;
}
// The value of the raw attribute whose name is this name once unescaped (the last one, as
// the map keeps it), still escaped; null when there is none. The name holds no byte 0xF4.
const char* xml_raw_attribute_escaped(const char* const* attributes, std::string_view name);
inline const char* xml_raw_attribute(const char* const* attributes, std::string_view name) {
  if (!attributes) return nullptr;
  const char* found = nullptr;
  for (const char* const* a = attributes; a[0]; a += 2) {
    if (xml_raw_name_is(a[0], name)) {
      found = a[1] ? a[1] : "";
      continue;
    }
    for (const char* c = a[0]; *c; ++c)
      if (*c == '\xF4') return xml_raw_attribute_escaped(attributes, name);
  }
  return found;
}
// Sets out to the unescaped text of a raw name or value.
void xml_unescaped_into(std::string& out, const char* raw);
// Whether the unescaped text of raw is text; scratch holds the text when raw is escaped.
bool xml_raw_text_is(const char* raw, std::string_view text, std::string& scratch);

class xml_parser {
 public:
  xml_parser();
  ~xml_parser();
  xml_parser(const xml_parser&) = delete;
  xml_parser& operator=(const xml_parser&) = delete;

  // Parse errors go to this logger; none are reported without one.
  void set_logger(qvell::logger_ptr logger);
  // Reads the whole text with root at the bottom of the handler stack. Takes ownership of root
  // and of every handler the handlers return. A parse error stops the reading; what the
  // handlers stored stays stored and nothing is thrown. An exception from a handler stops the
  // reading and is passed on once every handler is deleted.
  void parse(xml_handler* root, const std::string& text);
  // Why the last parse stopped early ("junk after document element at line 1, column 9");
  // empty when it read the whole text, or when a handler stopped it.
  const std::string& error() const { return error_text; }

 private:
  struct state;
  qvell::logger_ptr logger;
  std::string error_text;
  void* parser;  // the expat parser
};

// Turns the private-use characters that xml_writer uses for bytes XML cannot carry back into
// those bytes.
std::string xml_unescape_bytes(const std::string& text);
// The same, appended to out.
void xml_unescape_bytes_append(std::string& out, const char* text, std::size_t length);

// Printable characters, tab, line feed and carriage return as they are, every other byte as
// "\x" and two hexadecimal digits.
std::string escape_for_log(const std::string& text);
