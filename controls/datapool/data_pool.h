#pragma once
// The messages the data-pool controls send to the outside data-pool functions: the scene's data
// pool `Hoardex` and the data-pool object functions `Kinvale` and `Schemix` on containers. A
// message carries a four-character code as its id and a text as its data.
#include "sdk/function.h"

#include <string>

namespace data_pool {

// A four-character code as the 32-bit big-endian character code.
constexpr int code(const char (&c)[5]) {
  return static_cast<int>(static_cast<unsigned>(static_cast<unsigned char>(c[0])) << 24 |
                          static_cast<unsigned>(static_cast<unsigned char>(c[1])) << 16 |
                          static_cast<unsigned>(static_cast<unsigned char>(c[2])) << 8 |
                          static_cast<unsigned>(static_cast<unsigned char>(c[3])));
}

constexpr int field_name = code("FIEL");  // the name of a data-pool object
constexpr int type_name = code("TYPE");   // the type of a Kinvale object
constexpr int copy = code("COPY");        // copy values into the pool: "name=value;"
constexpr int link = code("LINK");        // link a pool object
constexpr int data = code("DATA");        // values in the pool's own notation

constexpr char pool[] = "Hoardex";
constexpr char built_in_pool[] = "BUILT_IN*FUNCTION*Hoardex";
constexpr char object[] = "Kinvale";
constexpr char structure[] = "Schemix";
constexpr char built_in_structure[] = "BUILT_IN*FUNCTION*Schemix";

// What the pool's statements give a meaning: ";" ends a statement, "=" assigns, "," separates
// assignments, "[" and "]" index a table, "{" and "}" hold direct values, ":" names a row.
constexpr char statement_syntax[] = ";=,[]{}:";
// Whether the value holds any character of the statement syntax but those allowed.
bool holds_statement_syntax(const std::string& value, const std::string& allowed);
// The error a control application reads for such a value, naming the plug-in.
std::string statement_syntax_refusal(const char* plugin, const std::string& value);

// Whether a value of one variable or copy ("name=value") holds what the pool reads there: ";"
// ends the statement, "=" assigns, "{" and "}" hold direct values, and "[" right behind a name
// indexes a table ("T[1]"). A "," (no assignment follows it without "="), a ":", a "]" and a "["
// that follows no name are text: "Smith, John", "1,000" and "[LIVE] Final" are values.
bool holds_value_syntax(const std::string& value);

// Whether a word of the value (between the characters of the statement syntax and blanks) names
// one of the objects that the data-pool controls announce for themselves ("KQ_", a number, "_"
// and a type for Tavish; "KQ_Nessel_" and a number for Nessel's copies): those belong to their
// controls, and their instance numbers are easy to guess. Any other name is the pool's
// ("KQ_Rangers").
bool names_control_object(const std::string& value);
// The error a control application reads for such a value, naming the plug-in.
std::string control_object_refusal(const char* plugin, const std::string& value);

// Sends the text to the function, with a reply slot preset to 0; no answer is read.
void send(const FUNCTION& function, int code, const std::string& text);

}  // namespace data_pool
