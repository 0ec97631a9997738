// An encoder library that misreports its sizes, for the checks of the
// wrapper that loads the real one. FAKE_MORWEN chooses the lie:
//   "guess"  the size guess is SIZE_MAX (as if the output could not be sized);
//   "claim"  the size guess is honest, but after writing the library claims
//            SIZE_MAX bytes.
// Otherwise it copies the input. Whatever it writes starts with "fake:".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool lie(const char* kind) {
    const char* chosen = std::getenv("FAKE_MORWEN");
    return chosen && std::strcmp(chosen, kind) == 0;
}

int guess(size_t length, size_t* size) {
    *size = lie("guess") ? SIZE_MAX : length + 5;
    return 0;
}

int transform(const unsigned char* input, size_t length, unsigned char* output, size_t* size) {
    std::memcpy(output, "fake:", 5);
    std::memcpy(output + 5, input, length);
    *size = lie("claim") ? SIZE_MAX : length + 5;
    return 0;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int encryption_encode_guess_count(const unsigned char*, size_t length, size_t* size) {
    return guess(length, size);
}
__attribute__((visibility("default"))) int encryption_decode_guess_count(const unsigned char*, size_t length, size_t* size) {
    return guess(length, size);
}
__attribute__((visibility("default"))) int encryption_encode(const unsigned char* input, size_t length, unsigned char* output,
                                                             size_t* size) {
    return transform(input, length, output, size);
}
__attribute__((visibility("default"))) int encryption_decode(const unsigned char* input, size_t length, unsigned char* output,
                                                             size_t* size) {
    return transform(input, length, output, size);
}

}
