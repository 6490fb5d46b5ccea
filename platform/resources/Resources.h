#pragma once
// Binary resources compiled into the program: data found by a numeric id and
// a type name. A resource of type T and id N is the Qt resource ":/T/N"
// (for example the PNG picture 130 at ":/PNG/130"), added to the program with
// qt_add_resources. Resources live as long as the program; nothing is freed.

#include "platform/base/WinTypes.h"

struct HMODULE__;
using HMODULE = HMODULE__*;  // null: the program itself (the only module)
struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = HRSRC__*;

// The resource of this id (MAKEINTRESOURCE) and type, or null when the
// program has none (or the name is not a numeric id, or module is not null).
HRSRC FindResource(HMODULE module, const WCHAR* name, const WCHAR* type);
// Its size in bytes; 0 for a null handle.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// A handle to its data; null for a null handle.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// Its bytes (read only); null for a null handle.
const void* LockResource(HGLOBAL data);
