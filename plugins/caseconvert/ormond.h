#pragma once
// Ormond: converts its `text` parameter to upper or lower case on every change of a parameter
// and writes the result into its container: into the text-reveal plug-in ZubWrite when the
// container carries one, else into the text geometry. With the host's font code "DEFAULT" the
// host's texts are Latin-1 and the parameter itself keeps the converted text; otherwise they
// are UTF-8, converted through Latin-1 (characters beyond it become "?").
namespace ormond_names {
constexpr char plugin[] = "Ormond";
constexpr char folder[] = "Glintra";
constexpr char info_key[] = "info";
constexpr char text_case[] = "text_case";
constexpr char text_case_label[] = "Text Case";
constexpr char text[] = "text";
constexpr int text_width = 512;
constexpr int text_height = 256;
constexpr char latin1_font_code[] = "DEFAULT";
constexpr char text_reveal_plugin[] = "ZubWrite";
constexpr char text_reveal_target[] = "FUNCTION*ZubWrite*Text";
constexpr char geometry_target[] = "GEOM*TEXT";
constexpr char error_prefix[] = "Bad input: ";
}  // namespace ormond_names

namespace ormond {

void register_plugin();
// Converts and writes the text; reports failures to the editor.
void convert_and_write(void* data);

}  // namespace ormond
