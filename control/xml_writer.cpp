/*
 * Writes XML element by element to a stream, with its own escaping. xml_writer records in state
 * whether a start tag or an attribute value is still open, and each call first closes what it must
 * before it writes. Text goes through write_escaped_text: ASCII bytes go to xml_escape_char, and
 * well-formed UTF-8 sequences are copied whole unless XML cannot carry them, in which case each
 * byte becomes a character reference at xml_byte_escape_base plus the byte. xml_element_scope ties
 * start_element and end_element to a C++ scope.
 */
#include "control/xml_writer.h"

#include "sdk/utf8.h"

namespace {

void write_byte_escape(unsigned char c, std::ostream& out) {
  // The byte 0x80, for example, is written as "&#1113984;", which is 0x10FF00 + 0x80 in decimal.
  out << "&#" << (xml_byte_escape_base + c) << ';';
}

bool xml_can_carry_control(unsigned char c) { return c == '\t' || c == '\n' || c == '\r'; }

// XML 1.0 allows every character of well-formed UTF-8 but the two noncharacters U+FFFE and
// U+FFFF (the control characters are handled byte by byte). The characters of the escape block
// itself are escaped byte by byte too, so that they read back as themselves.
bool xml_can_carry_sequence(const char* start, std::size_t length) {
  const auto* b = reinterpret_cast<const unsigned char*>(start);
  // EF BF BE and EF BF BF are U+FFFE and U+FFFF.
  if (length == 3) return !(b[0] == 0xEF && b[1] == 0xBF && (b[2] == 0xBE || b[2] == 0xBF));
  // F4 8F BC 80 through F4 8F BF BF span U+10FF00 to U+10FFFF, the escape block, so those
  // characters are escaped byte by byte.
  if (length == 4) return !(b[0] == 0xF4 && b[1] == 0x8F && b[2] >= 0xBC);
  return true;
}

}  // namespace

void xml_escape_char(unsigned char c, std::ostream& out) {
  switch (c) {
    case '"': out << "&quot;"; return;
    case '&': out << "&amp;"; return;
    case '\'': out << "&apos;"; return;
    case '<': out << "&lt;"; return;
    case '>': out << "&gt;"; return;
    case ':': out << "&#58;"; return;
    default: break;
  }
  if (c < 32) {
    // Tab, line feed and carriage return are written as decimal references, for example a line
    // feed as "&#10;".
    if (xml_can_carry_control(c))
      out << "&#" << static_cast<int>(c) << ';';
    else
      write_byte_escape(c, out);
    return;
  }
  // A lone byte above 127 is no character of its own.
  if (c > 127) {
    write_byte_escape(c, out);
    return;
  }
  out.put(static_cast<char>(c));
}

void write_escaped_text(std::ostream& out, const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    if (static_cast<unsigned char>(*p) < 128) {
      xml_escape_char(static_cast<unsigned char>(*p++), out);
      continue;
    }
    // The call advances cursor and not p, so p still marks the first byte of the sequence.
    const char* cursor = p;
    utf8::sequence s = utf8::next_valid_sequence(cursor, end);
    if (s.start && s.length > 0 && xml_can_carry_sequence(s.start, s.length)) {
      out.write(s.start, static_cast<std::streamsize>(s.length));
      p += s.length;
    } else if (s.start && s.length > 0) {
      for (std::size_t i = 0; i < s.length; ++i)
        write_byte_escape(static_cast<unsigned char>(*p++), out);
    } else {
      // No valid sequence starts here: one byte is escaped, and the scan tries again at the next
      // byte.
      write_byte_escape(static_cast<unsigned char>(*p++), out);
    }
  }
}

void xml_writer::close_start_tag() {
  // State 2 must close the attribute's quote as well as the tag; state 1 closes only the tag.
  if (state == 2)
    out << "\">";
  else if (state == 1)
    out << '>';
  state = 0;
}

void xml_writer::start_element(const std::string& name) {
  close_start_tag();
  out << '<' << name;
  state = 1;
}

void xml_writer::attribute(const std::string& name) {
  // A second attribute must close the value of the first one. For example, start_element("a"),
  // attribute("x"), text("1"), attribute("y") gives `<a x="1" y="`.
  if (state != 1) out << '"';
  out << ' ' << name << "=\"";
  state = 2;
}

void xml_writer::text(const std::string& text) {
  if (state == 1) {
    out << '>';
    state = 0;
  }
  write_escaped_text(out, text);
}

xml_writer& xml_writer::operator<<(long long value) {
  if (state == 1) {
    out << '>';
    state = 0;
  }
  out << value;
  return *this;
}

void xml_writer::end_element(const std::string& name) {
  // Nothing was written after the start tag, so the element closes itself, as `<a/>` or `<a
  // x="1"/>`.
  if (state == 2) {
    out << "\"/>";
  } else if (state == 1) {
    out << "/>";
  } else {
    out << "</" << name << '>';
  }
  state = 0;
}

xml_element_scope::xml_element_scope(xml_writer& writer, std::string name)
    : writer(writer), name(std::move(name)) {
  writer.start_element(this->name);
}

xml_element_scope::~xml_element_scope() { writer.end_element(name); }

// For example, ("n", 5) writes "<n>5</n>", and the scope closes the element when it goes.
void write_int_element(xml_writer& writer, const std::string& name, long long value) {
  xml_element_scope scope(writer, name);
  writer << value;
}
