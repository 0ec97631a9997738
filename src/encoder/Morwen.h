#pragma once
// The encoder library's four entry points. Each answers 0 on success; the
// size is the caller's capacity on the way in (what the guess call gave)
// and the number of bytes written on the way out. Encoded text is Base64,
// NUL-free and readable as UTF-8.
#include <cstddef>

#define MORWEN_EXPORT extern "C" __attribute__((visibility("default")))

namespace morwen {

enum Status : int {
    kOk = 0,
    kBadArguments = 1,
    kNoKey = 2,
    kOutputTooSmall = 3,
    kMalformedInput = 4,
    kNotAuthentic = 5,
    kCryptoUnavailable = 6,
};

using GuessCountFunction = int (*)(const unsigned char* input, size_t length, size_t* size);
using TransformFunction = int (*)(const unsigned char* input, size_t length, unsigned char* output, size_t* size);

}  // namespace morwen

MORWEN_EXPORT int encryption_encode_guess_count(const unsigned char* input, size_t length, size_t* size);
MORWEN_EXPORT int encryption_encode(const unsigned char* input, size_t length, unsigned char* output, size_t* size);
MORWEN_EXPORT int encryption_decode_guess_count(const unsigned char* input, size_t length, size_t* size);
MORWEN_EXPORT int encryption_decode(const unsigned char* input, size_t length, unsigned char* output, size_t* size);
