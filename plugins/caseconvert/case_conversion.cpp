#include "plugins/caseconvert/case_conversion.h"

#include <cctype>
#include <clocale>

namespace case_conversion {

void convert(char* text, int text_case) {
  if (!text || (text_case != upper && text_case != lower)) return;
  for (char* p = text; *p; ++p) {
    const int byte = static_cast<unsigned char>(*p);
    *p = static_cast<char>(text_case == upper ? std::toupper(byte) : std::tolower(byte));
  }
}

locale_keeper::locale_keeper() {
  // The runtime's text is overwritten by the next call, so it is copied.
  if (const char* current = std::setlocale(LC_ALL, nullptr)) saved_ = current;
}

locale_keeper::~locale_keeper() {
  if (!saved_.empty()) std::setlocale(LC_ALL, saved_.c_str());
}

}  // namespace case_conversion
