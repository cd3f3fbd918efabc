#include "sdk/zelutil.h"

#include "sdk_host_test.h"
