#pragma once
// Element data in XML: the document a control application or a designer hands the scroll,
// read with expat into an element model, and the merging of update and insert documents into
// the live model.
//
//   <entry>                                  (or <update>, or <insert index="0">)
//     <element name="title">                 (or <entry name="title">)
//       <zel><front><scene>credits/title</scene></front></zel>    the prototype
//       <data>
//         <entry name="text1">Directed by</entry>                 a value for the hub
//         <entry name="stop" type="ease_point">                   an ease point
//           <entry name="out_length">50</entry>
//         </entry>
//         <entry name="space" type="scroll_data">
//           <entry name="space_before">10</entry>
//         </entry>
//       </data>
//     </element>
//   </entry>
#include "scroll/element_model.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scroll {

using error_sink = std::function<void(const std::string&)>;

constexpr char latin1_declaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// The text as expat is to read it: data without a declaration of its own gets the ISO-8859-1
// declaration in front when the host's texts are Latin-1.
std::string with_declaration(const std::string& text, bool font_is_default);
// Whether with_declaration puts the declaration in front of the text.
bool needs_declaration(std::string_view text, bool font_is_default);

enum class parse_outcome { ok, no_parser, malformed, refused };

// What one document may carry: every element costs containers and host calls on the field that
// builds it, so a document beyond these is refused whole, before anything is built.
constexpr size_t max_document_elements = 1000;     // scroll elements
constexpr size_t max_document_xml_elements = 32768;  // XML elements of every kind
constexpr size_t max_document_depth = 64;           // open XML elements at once
// What one scroll holds: a document that would take the scroll past this is refused whole, and
// the scroll keeps what it had.
constexpr size_t max_scroll_elements = 10000;

// Reads a document into model (a fresh one, as a rule). Problems inside a well-formed document
// are reported and skipped, after the parse; warnings about unexpected tags go to the log
// stream. A document beyond the bounds above is refused with that one report (the model is
// then to be dropped).
// expat hands the text over in UTF-8 whatever the document's encoding; with host_latin1 the
// element names and ease-point ids are kept in the host's Latin-1 (above U+00FF as "?"), so
// that they match the host's container names and the commands that name them.
// With declare_latin1 the text is read as with_declaration would give it, without a copy.
parse_outcome parse_element_data(std::string_view text, element_model& model,
                                 const error_sink& report, bool host_latin1 = false,
                                 bool declare_latin1 = false);

// Replaces the live records named in an update document; names the live model lacks are
// reported. The live order does not change. Gives the names replaced.
std::vector<std::string> merge_update(element_model& live, const element_model& update, const error_sink& report);

// Inserts the elements of an insert document at its index (at the end when the index is
// negative or past it), in document order; names the live model has are reported and skipped.
// Gives the names inserted.
std::vector<std::string> merge_insert(element_model& live, const element_model& insert, const error_sink& report);

}  // namespace scroll
