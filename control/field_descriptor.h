#pragma once
// The field descriptor: the text by which a control plug-in tells its hubs about one field,
//   field id:location:type:min:max:maxchar:description[:aux]
// where aux lists items separated by ", " ("location=...", "choices=a|b", "expert_mode").
#include <string>

// GUI command after every change of a binding's entries.
constexpr char gui_rebuild_elmora_list[] = "GUI_REBUILD_ELMORA_LIST";

struct control_field_descriptor {
  std::string field_id;
  std::string location;
  std::string type;
  std::string min, max, maxchar;
  std::string description;  // as it stands; add_field escapes it
  std::string aux;          // left out, with its colon, when empty

  std::string text() const;
};

// A number as descriptors carry it: as a standard stream writes a float with seven significant
// digits, in the classic locale.
std::string descriptor_number(double value);

// The description as descriptors carry it: every ":" as "&#58;".
std::string escape_description(const std::string& description);

// The descriptor as the hubs get it: the description's colons escaped in place, and with
// expert_mode set, "expert_mode" added to the aux field.
std::string prepare_descriptor(const std::string& descriptor, const std::string& description,
                               bool expert_mode);
