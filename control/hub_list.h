#pragma once
// The hubs that govern a control plug-in's container, innermost first.
#include "sdk/function.h"

#include <boost/shared_ptr.hpp>

#include <vector>

typedef std::vector<boost::shared_ptr<FUNCTION>> hub_list;
