#pragma once
// The version block (resource VERSION 1): the program's file and product
// version and its names. The block is JSON: {"FileVersion": "1.0.0.1", ...}.

#include <string>

// The value of a field of the program's version block ("ProductVersion",
// "InternalName", ...); empty when the block or the field is missing.
std::wstring VersionField(const char* name);
