/*
 * Finds four C functions in a shared library at run time and runs text through them in either
 * direction. loadEncDec() fills one process-wide state, and encode() and decode() return -1 until
 * that state is complete. Both go through transform(), which asks for the result's size first and
 * converts only when it fits the caller's area. Nothing here locks the state, so loading and
 * unloading must not overlap with a conversion.
 */
#include "options/EncDec.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "foundation/Localized.h"
#include "foundation/Log.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

namespace {

using GuessCount = int (*)(const unsigned char* input, size_t length, size_t* size);
using Transform = int (*)(const unsigned char* input, size_t length, unsigned char* output, size_t* size);

// The one loaded encoder of the process.
struct EncoderState {
    void* handle = nullptr;
    GuessCount encodeGuessCount = nullptr;
    Transform encodeFunction = nullptr;
    GuessCount decodeGuessCount = nullptr;
    Transform decodeFunction = nullptr;

    // Conversions need the handle and all four functions; a partly filled state counts as not
    // loaded.
    bool complete() const { return handle && encodeGuessCount && encodeFunction && decodeGuessCount && decodeFunction; }
    bool anyEntryPoint() const { return encodeGuessCount || encodeFunction || decodeGuessCount || decodeFunction; }
};

EncoderState& state() {
    static EncoderState s;
    return s;
}

// The slash is part of the name because it is appended directly to the directory.
const char* const kLibraryName = "/libmorwen.so";
constexpr size_t kPathBufferSize = 2048;

std::string pointerText(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// Closes the handle before the reset would lose it. The function pointers lead into the closed
// library, so they are cleared in the same step.
void forget() {
    EncoderState& s = state();
    if (s.handle) dlclose(s.handle);
    s = EncoderState{};
}

// Encoder traces go to the debug log rather than to standard output, where a
// tool's own output (JSON) would be spoiled by them; a normal run keeps quiet.
void trace(const std::string& line) { foundation::debugLog(line); }

// Returns 0, -1 for a refusal made here, or the library's own nonzero status.
int transform(const char* input, char* output, bool encoding) {
    const EncoderState& s = state();
    if (!s.complete() || !input || !output) return -1;
    const char* word = encoding ? "encode" : "decode";
    GuessCount guess = encoding ? s.encodeGuessCount : s.decodeGuessCount;
    Transform run = encoding ? s.encodeFunction : s.decodeFunction;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input);
    const size_t length = std::strlen(input);

    size_t size = 0;
    // Sizing pass: the library is not given the output area yet, so a failure here leaves it
    // untouched.
    int status = guess(bytes, length, &size);
    if (status != 0) {
        trace(foundation::formatText("xxx encryption_%@_guess_count() error=%d", {std::string(word), int64_t(status)}));
        return status;
    }
    // Compared without adding the NUL's byte, which wraps for a size of SIZE_MAX.
    if (size >= kEncDecBufferSize) return -1;
    // `size` carries the guessed size in and is read again afterwards as the length written.
    status = run(bytes, length, reinterpret_cast<unsigned char*>(output), &size);
    if (status != 0) {
        trace(foundation::formatText("xxx encryption_%@() error=%d", {std::string(word), int64_t(status)}));
        return status;
    }
    // A library that claims to have written more than the area holds is not
    // believed: the area is cleared rather than read past its end.
    if (size >= kEncDecBufferSize) {
        std::memset(output, 0, kEncDecBufferSize);
        return -1;
    }
    // `size` is at most 1023 here, so the NUL still lands inside the area.
    output[size] = '\0';
    return 0;
}

}  // namespace

int loadEncDec(const std::string& resourceDirectory) {
    trace(resourceDirectory);
    // Directory, library name and closing NUL together may take at most 2048 bytes.
    if (resourceDirectory.size() + std::strlen(kLibraryName) + 1 > kPathBufferSize) return -1;
    const std::string path = resourceDirectory + kLibraryName;
    EncoderState& s = state();
    // A complete library is kept as it is, even when another directory is passed.
    if (s.handle && s.complete()) return 0;
    if (!s.handle && !s.anyEntryPoint()) {
        s.handle = dlopen(path.c_str(), RTLD_NOW);
        if (!s.handle) {
            trace(foundation::formatText("xxx dlopen(%s) error %d", {path, int64_t(errno)}));
            return -1;
        }
        s.encodeGuessCount = reinterpret_cast<GuessCount>(dlsym(s.handle, "encryption_encode_guess_count"));
        s.encodeFunction = reinterpret_cast<Transform>(dlsym(s.handle, "encryption_encode"));
        s.decodeGuessCount = reinterpret_cast<GuessCount>(dlsym(s.handle, "encryption_decode_guess_count"));
        s.decodeFunction = reinterpret_cast<Transform>(dlsym(s.handle, "encryption_decode"));
        if (s.complete()) return 0;
    }
    // Reached when a function was not found; forgetting everything lets a later call start again
    // from dlopen().
    trace("xxx incomplete status " + pointerText(s.handle) + ", " + pointerText(reinterpret_cast<void*>(s.encodeGuessCount)) +
          ", " + pointerText(reinterpret_cast<void*>(s.encodeFunction)) + ", " +
          pointerText(reinterpret_cast<void*>(s.decodeGuessCount)) + ", " +
          pointerText(reinterpret_cast<void*>(s.decodeFunction)));
    forget();
    return -1;
}

void unloadEncDec() { forget(); }

bool isEncDecLoaded() { return state().complete(); }

int encode(const char* input, char* output) { return transform(input, output, true); }

int decode(const char* input, char* output) { return transform(input, output, false); }

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
