#pragma once
// The external encoder library (libmorwen), loaded once per process from the
// bundle's resource folder. Passwords pass through it on their way to the
// PPD's canonical form and back. No value that passes through is ever logged.
#include <cstddef>
#include <string>

#include "foundation/Prefix.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The callers' output area: the encoded or decoded text and its NUL fit here.
constexpr size_t kEncDecBufferSize = 1024;

// 0 when the library is loaded with all four entry points, -1 otherwise.
int loadEncDec(const std::string& resourceDirectory);
// Closes the library and forgets its entry points.
void unloadEncDec();
bool isEncDecLoaded();
// 0 on success with the NUL-terminated result in `output` (kEncDecBufferSize
// bytes, cleared by the caller); -1 or the library's status otherwise.
int encode(const char* input, char* output);
int decode(const char* input, char* output);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
