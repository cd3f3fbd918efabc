#pragma once
// What the hub's entry points do. Each function catches every exception, writes one line to
// the log stream and returns normally, so that the hub never takes the host down.
#include "sdk/zelapi.h"

namespace elmora {

void init();
void init_function(void* data);
void cleanup_function(void* data);
void gui_status(void* data);
void changed(void* data, int index);
void exec_action(void* data, int button);
int dispatcher(void* data, int message, zel_word data_word, zel_word reply);

}  // namespace elmora
