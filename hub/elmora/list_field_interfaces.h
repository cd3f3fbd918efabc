#pragma once
// The interfaces between a list plug-in and the hubs now live with the list model, so that both
// sides share one definition.
#include "control/list_field_interfaces.h"
