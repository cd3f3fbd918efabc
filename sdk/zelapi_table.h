// The host function table. No include guard: included with ZEL_FN defined as
//   ZEL_FN(return type, name, (parameters), (argument names))
// by sdk/zelapi.h (declarations) and by the host simulator (implementations that record each
// call). Object ids are 32-bit ints, -1 for none. Functions that hand back an object id write it
// through an int*; functions that hand back a text write a pointer to host-owned text through a
// const char** (the text stays valid until the outermost entry point returns).

// ---- Registration, inside PLUGIN_INIT ----
ZEL_FN(int, tkRegisterPlugin, (const char* name), (name))
ZEL_FN(int, tkRegisterPluginType, (int type), (type))
ZEL_FN(int, tkRegisterPluginFolder, (const char* folder), (folder))
ZEL_FN(int, tkRegisterInfoText, (const char* key, const char* text), (key, text))
ZEL_FN(int, tkRegisterParameterBool, (const char* name, const char* label, int def), (name, label, def))
ZEL_FN(int, tkRegisterParameterInt, (const char* name, const char* label, int def, int min, int max), (name, label, def, min, max))
ZEL_FN(int, tkRegisterParameterFloat, (const char* name, const char* label, float def, float min, float max), (name, label, def, min, max))
ZEL_FN(int, tkRegisterParameterRadio, (const char* name, const char* label, int def, const char** choices), (name, label, def, choices))
ZEL_FN(int, tkRegisterParameterString, (const char* name, const char* label, const char* def, int width, int max_length, const char* allowed), (name, label, def, width, max_length, allowed))
ZEL_FN(int, tkRegisterParameterText, (const char* name, const char* initial, int max_length, int height), (name, initial, max_length, height))
ZEL_FN(int, tkRegisterParameterImage, (const char* name, const char* label, const char* def), (name, label, def))
ZEL_FN(int, tkRegisterParameterFileSelector, (const char* name, const char* label, const char* def, const char* text, const char* pattern), (name, label, def, text, pattern))
ZEL_FN(int, tkRegisterPushButton, (const char* name, const char* label, int id), (name, label, id))
ZEL_FN(int, tkRegisterUserData, (int size), (size))
ZEL_FN(int, tkRegisterTotalSize, (int size), (size))
ZEL_FN(int, tkRegisterUseLOD, (int flag), (flag))
ZEL_FN(int, tkHideParameter, (void), ())

// ---- Editor ----
ZEL_FN(int, tkSendGuiParameterShow, (const char* name, int show), (name, show))
ZEL_FN(int, _api__gui_send_command, (const char* text), (text))
ZEL_FN(int, _api__gui_send_error_msg, (const char* text), (text))

// ---- Geometry output, inside PLUGIN_NEW_GEOM ----
ZEL_FN(int, tkNewGeom, (const char* name, int kind, int a, int b, int c), (name, kind, a, b, c))
ZEL_FN(int, tkNewMesh, (int kind), (kind))
ZEL_FN(int, tkVertex, (float x, float y, float z), (x, y, z))
ZEL_FN(int, tkEndGeom, (void), ())

// ---- Command call and dispatchers ----
ZEL_FN(int, _api__tarnak_send_command, (const char* command, const char** answer), (command, answer))
ZEL_FN(int, _api__tarnak_get_is_on_air, (void), ())
ZEL_FN(int, _api__function_dispatcher, (int function, int message, zel_word arg1, zel_word arg2), (function, message, arg1, arg2))
ZEL_FN(int, _api__geom_dispatcher, (int geometry, int message, zel_word arg1, zel_word arg2), (geometry, message, arg1, arg2))

// ---- GLU pass-throughs ----
ZEL_FN(int, zelGL_gluProject, (double objx, double objy, double objz, const double* model, const double* proj, const int* view, double* winx, double* winy, double* winz), (objx, objy, objz, model, proj, view, winx, winy, winz))
ZEL_FN(int, zelGL_gluUnProject, (double winx, double winy, double winz, const double* model, const double* proj, const int* view, double* objx, double* objy, double* objz), (winx, winy, winz, model, proj, view, objx, objy, objz))

// ---- Object handles and lookups ----
ZEL_FN(int, _api__object_valid, (int id), (id))
ZEL_FN(int, _api__set_changed, (int id), (id))
ZEL_FN(int, _api__get_objectid_local, (const char* type, int code), (type, code))
ZEL_FN(int, _api__get_objectid, (const char* path, const char* type, int code), (path, type, code))
ZEL_FN(int, _api__get_objectid_global, (const char* name, const char* type, int code), (name, type, code))
ZEL_FN(int, _api__get_objectid_from_id, (int container, const char* type, int code), (container, type, code))
ZEL_FN(int, _api__get_objectid_from_objectid, (int id), (id))

// ---- Containers ----
ZEL_FN(int, _api__container_next, (int* id), (id))
ZEL_FN(int, _api__container_prev, (int* id), (id))
ZEL_FN(int, _api__container_level_up, (int* id), (id))
ZEL_FN(int, _api__container_level_down, (int* id), (id))
ZEL_FN(int, _api__container_level_up_2, (int* id), (id))
ZEL_FN(int, _api__container_level_down_2, (int* id), (id))
ZEL_FN(int, _api__container_add, (int* id, int mode), (id, mode))
ZEL_FN(int, _api__container_has_neighbour, (int id, int direction), (id, direction))
ZEL_FN(int, _api__container_move, (int id, int other, int mode), (id, other, mode))
ZEL_FN(int, _api__container_copy, (int id, int other, int mode), (id, other, mode))
ZEL_FN(int, _api__container_delete, (int id), (id))
ZEL_FN(int, _api__container_delete_under, (int id), (id))
ZEL_FN(int, _api__container_set_name, (int id, const char* name), (id, name))
ZEL_FN(int, _api__container_get_name, (int id, const char** name), (id, name))
ZEL_FN(int, _api__container_set_active, (int id, int active), (id, active))
ZEL_FN(int, _api__container_get_active, (int id, int* active), (id, active))
ZEL_FN(int, _api__container_get_function, (int id, int* function, const char* name), (id, function, name))
ZEL_FN(int, _api__container_get_function_plugins, (int id, int* buffer, int n), (id, buffer, n))
ZEL_FN(int, _api__container_create_function, (int id, const char* name), (id, name))
ZEL_FN(int, _api__container_delete_function, (int id, const char* name), (id, name))
ZEL_FN(int, _api__container_get_geometry, (int id, int* geometry), (id, geometry))

// ---- Function and geometry instances ----
ZEL_FN(int, _api__get_function_type, (int id, const char** name), (id, name))
ZEL_FN(int, _api__get_function_dataptr, (int id, void** data), (id, data))
ZEL_FN(int, _api__get_geom_type, (int id, const char** name), (id, name))
ZEL_FN(int, _api__set_plugin_parameter, (const char* plugin, const char* field, unsigned* type, unsigned* offset, int* length, zel_word* host_word), (plugin, field, type, offset, length, host_word))
ZEL_FN(int, _api__get_function_params, (int id, unsigned type, const char* plugin, unsigned offset, void* value), (id, type, plugin, offset, value))
ZEL_FN(int, _api__set_function_params, (int id, unsigned type, const char* plugin, unsigned offset, const void* value, int length, zel_word host_word), (id, type, plugin, offset, value, length, host_word))
ZEL_FN(int, _api__get_geom_params, (int id, unsigned type, const char* plugin, unsigned offset, void* value), (id, type, plugin, offset, value))
ZEL_FN(int, _api__set_geom_params, (int id, unsigned type, const char* plugin, unsigned offset, const void* value, int length, zel_word host_word), (id, type, plugin, offset, value, length, host_word))

// ---- Scene ----
ZEL_FN(int, _api__get_sceneid_local, (void), ())
