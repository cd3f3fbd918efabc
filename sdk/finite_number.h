#pragma once
// Text to number for values that reach the scene: the whole text must be one number, read as
// boost::lexical_cast reads it, and the number must be finite. "nan", "inf" and numbers too
// large for the type read as floats but no transformation, keyframe or stop time can take them.
#include <string>

namespace zelutil {

// Throw boost::bad_lexical_cast (its message is the plug-ins' "bad lexical cast" text) when the
// text is no finite number.
float finite_float(const std::string& text);
double finite_double(const std::string& text);

}  // namespace zelutil
