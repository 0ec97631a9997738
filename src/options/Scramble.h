#pragma once
// The system's reversible scrambling of secure field values: a start value
// drawn from the clock, then every byte added to the previous output and
// mixed with a cyclic key. The result is lower-case hexadecimal text.
// This keeps passwords from standing in plain text in favorites and print
// settings; it is not encryption.
#include <string>

#include "foundation/Prefix.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

// The key every caller passes: PPDE_SCRAMBLE_KEY when set, else the value set
// with setScrambleKey(), else the built-in 20-character default. Values
// scrambled with one key unscramble only with the same key.
std::string scrambleKey();
void setScrambleKey(std::string key);
// The built-in default, for tools that report which key is in use.
const char* defaultScrambleKey();

// Writes the NUL-terminated scrambled text (2 + 2n characters for n plain
// bytes) into `output`, which must hold that and the NUL.
void Encryption(const char* key, const char* plain, char* output);
// Writes the NUL-terminated plain text; `output` must hold
// strlen(scrambled) / 2 + 1 bytes.
void Decryption(const char* key, const char* scrambled, char* output);

// The key and the plain text are taken as ASCII; a text that is not pure
// ASCII scrambles like the empty text.
std::string encryptString(const std::string& key, const std::string& plain);
// The plain text; empty when the result is not ASCII text.
std::string decryptString(const std::string& key, const std::string& scrambled);

// A malloc'ed NUL-terminated copy of the bytes ("" for none); the caller frees it.
char* cStringByData(const foundation::Data* data);

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
