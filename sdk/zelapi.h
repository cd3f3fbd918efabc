#pragma once
// The host renderer's interface: every host function a plug-in calls, and the entry points a
// plug-in exports. The host functions come from one table (zelapi_table.h), from which the host
// simulator also produces its implementations, so that no signature is written twice.
//
// 64-bit adaptation: the original host is 32-bit. A slot of the instance data block is
// sizeof(void*) bytes; dispatcher arguments and answers are zel_word (pointer-sized); message
// ids stay 32-bit.
#include <cstddef>
#include <cstdint>

typedef std::intptr_t zel_word;

// Size of one slot of an instance data block: every registration but a push button takes one.
constexpr int zel_slot_size = static_cast<int>(sizeof(void*));

// Data types the host reports for a bound plug-in parameter.
enum zel_param_type : unsigned {
  ZEL_TYPE_NONE = 0,
  ZEL_TYPE_FLOAT = 1,
  ZEL_TYPE_INT = 2,
  ZEL_TYPE_BOOL = 3,
  ZEL_TYPE_COLOR = 4,
  ZEL_TYPE_RADIO = 5,
  ZEL_TYPE_FILE = 7,
  ZEL_TYPE_STRING = 8,
  ZEL_TYPE_CHARACTER_PROPERTY = 9,
  ZEL_TYPE_DATA = 17
};

// Four-character message codes are the big-endian character codes ('GETE').
constexpr int zel_fourcc(const char (&c)[5]) {
  return (static_cast<int>(static_cast<unsigned char>(c[0])) << 24) |
         (static_cast<int>(static_cast<unsigned char>(c[1])) << 16) |
         (static_cast<int>(static_cast<unsigned char>(c[2])) << 8) |
         static_cast<int>(static_cast<unsigned char>(c[3]));
}

// How a plug-in file exports its entry points: the build sets it for Windows DLLs.
#ifndef ZEL_ENTRY_EXPORT
#define ZEL_ENTRY_EXPORT __attribute__((visibility("default")))
#endif

#if defined(ZEL_HOST_BUILD)
#define ZEL_HOST_FUNCTION __attribute__((visibility("default")))
#else
#define ZEL_HOST_FUNCTION
#endif

extern "C" {
#define ZEL_FN(ret, name, params, args) ZEL_HOST_FUNCTION ret name params;
#include "sdk/zelapi_table.h"
#undef ZEL_FN

// Entry points. Every one but PLUGIN_INIT takes the instance data block first.
#define ZEL_ENTRY_POINTS(X)                                                              \
  X(PLUGIN_INIT, (void))                                                                 \
  X(PLUGIN_INIT_FUNCTION, (void* data))                                                  \
  X(PLUGIN_CLEANUP_FUNCTION, (void* data))                                               \
  X(PLUGIN_CHANGED_CALLBACK, (void* data, int index))                                    \
  X(PLUGIN_EXEC_ACTION, (void* data, int button))                                        \
  X(PLUGIN_EXEC_PER_FIELD, (void* data))                                                 \
  X(PLUGIN_EXEC_PER_FIELD2, (void* data))                                                \
  X(PLUGIN_EXEC_PER_FIELD3, (void* data))                                                \
  X(PLUGIN_GUI_STATUS, (void* data))                                                     \
  X(PLUGIN_DISPATCHER_CALLBACK, (void* data, int message, zel_word arg1, zel_word arg2)) \
  X(PLUGIN_NEW_GEOM, (void* data))                                                       \
  X(PLUGIN_RENDER_OPENGL, (void* data, int flags, float extra))                          \
  X(PLUGIN_PRE_RENDER_OPENGL, (void* data))                                              \
  X(PLUGIN_POST_RENDER_OPENGL, (void* data))                                             \
  X(PLUGIN_LOAD, (void* data))                                                           \
  X(PLUGIN_AFTER_LOAD, (void* data))                                                     \
  X(PLUGIN_AFTER_SAVE, (void* data))                                                     \
  X(PLUGIN_READ_DATA, (void* data))                                                      \
  X(PLUGIN_WRITE_DATA, (void* data))                                                     \
  X(PLUGIN_COMMAND, (void* data, const char* command, void* reserved, int number))

#define ZEL_DECLARE_ENTRY(name, params) ZEL_ENTRY_EXPORT int name params;
ZEL_ENTRY_POINTS(ZEL_DECLARE_ENTRY)
#undef ZEL_DECLARE_ENTRY
}
