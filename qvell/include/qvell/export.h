#pragma once
// Marks the classes and functions that qvellib exports from its DLL.
#if defined(QVELL_BUILDING_DLL)
#define QVELL_API __declspec(dllexport)
#else
#define QVELL_API __declspec(dllimport)
#endif
