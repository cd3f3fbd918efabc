#pragma once
// The E00 reader Rastor: reads the file named by its parameter into the e00_data record in its
// instance data block, lists the states in its text parameter, and hands the record to the
// renderers that ask with 'GETE'.
#include "plugins/e00reader/e00_data.h"
#include "sdk/original_abi.h"

#include <cstddef>

namespace rastor_names {
constexpr char plugin[] = "Rastor";
constexpr char folder[] = "GIS";
constexpr char file_name[] = "file_name";
constexpr char file_name_label[] = "E00 File Name";
constexpr char file_filter[] = "*.e00";
constexpr char states_desc[] = "states_desc";
constexpr char states_desc_initial[] = "States";
}  // namespace rastor_names

namespace rastor {

// The longest file name kept as the name of the last load, in bytes.
constexpr int max_loaded_name = 255;
// The registered sizes of states_desc; the first is the longest listing it takes.
constexpr int states_desc_size = 500;
constexpr int states_desc_lines = 80;
// The image id before the first load, which no object id equals.
constexpr int no_image_yet = -9999;

// The instance data block: the two parameters in their slots, then the reader's own data.
struct block {
  const char* file_name;  // host's text
  char* states_desc;      // host's text buffer, written by the reader
  char loaded_name[max_loaded_name + 1];
  e00_data data;
  // The last path that could not be opened, so that the retry of every field does not repeat
  // the log line; empty after a load.
  char refused_name[max_loaded_name + 1];
};
static_assert(offsetof(block, states_desc) == zel_slot_size, "one slot per parameter");
// The record the renderers get starts where the original host's block has it; the refused name
// behind it is the reader's own.
static_assert(!zel_original_abi ||
                  (offsetof(block, loaded_name) == 8 && offsetof(block, data) == 264 &&
                   offsetof(block, refused_name) == 40292),
              "the reader's block as the original host lays it out");

void register_plugin();
void init_function(block& b);
// Reads the file unless the same file was read last for the same image.
void load(block& b);
void exec_per_field(block& b);
void cleanup(block& b);
// Stores the address of the data at answer for 'GETE'; ignores every other message.
void dispatcher(block& b, int message, zel_word answer);

}  // namespace rastor
