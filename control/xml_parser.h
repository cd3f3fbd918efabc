#pragma once
// Reading small XML documents in memory through expat, driven by a stack of handlers: one per
// open element, each deciding which handler takes each of its child elements.
#include <qvell/logger_base.h>

#include <cstddef>
#include <functional>
#include <map>
#include <string>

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

 private:
  bool owned = true;
  bool collecting = true;
  bool reading_attributes = true;
};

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
