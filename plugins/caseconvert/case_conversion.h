#pragma once
// Upper and lower case by the C runtime's character-type locale, one byte at a time, so that
// single-byte texts (Latin-1) change case beyond ASCII where the locale's code page has letters.
#include <string>

namespace case_conversion {

enum text_case : int { upper = 0, lower = 1 };

// Maps every byte up to the terminating NUL in place; any other case value leaves the text.
void convert(char* text, int text_case);

// Keeps the process locale of all categories and restores it when it ends, whatever happened
// in between.
class locale_keeper {
 public:
  locale_keeper();
  ~locale_keeper();
  locale_keeper(const locale_keeper&) = delete;
  locale_keeper& operator=(const locale_keeper&) = delete;

 private:
  std::string saved_;
};

}  // namespace case_conversion
