#pragma once
// Declares zelimpl_<name> for every host function of the table, so that the files modelling
// host functions are checked against the table's signatures when they define them.
#include "sdk/zelapi.h"

extern "C" {
#define ZEL_FN(ret, name, params, args) ret zelimpl_##name params;
#include "sdk/zelapi_table.h"
#undef ZEL_FN
}
