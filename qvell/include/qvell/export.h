#pragma once
// Marks the classes and functions that qvellib exports from its DLL. A library that compiles
// some of qvellib's files into itself defines QVELL_API empty.
#ifndef QVELL_API
#if defined(QVELL_BUILDING_DLL)
#define QVELL_API __declspec(dllexport)
#else
#define QVELL_API __declspec(dllimport)
#endif
#endif
