// libmorwen: authenticated encryption of short secrets (XSalsa20-Poly1305
// from libsodium with a random nonce per value), written as Base64 of
// nonce, tag and cipher text, so that the printer's side can decode it.
#include "encoder/Morwen.h"

#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "encoder/MorwenKey.h"

namespace {

constexpr size_t kHeader = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

bool ready() { return sodium_init() >= 0; }

// The Base64 text length of n raw bytes, without the NUL.
size_t encodedLength(size_t rawBytes) { return sodium_base64_ENCODED_LEN(rawBytes, kVariant) - 1; }

}  // namespace

MORWEN_EXPORT int encryption_encode_guess_count(const unsigned char* input, size_t length, size_t* size) {
    if ((!input && length) || !size) return morwen::kBadArguments;
    if (length > (SIZE_MAX - kHeader) / 2) return morwen::kBadArguments;
    *size = encodedLength(kHeader + length);
    return morwen::kOk;
}

MORWEN_EXPORT int encryption_encode(const unsigned char* input, size_t length, unsigned char* output, size_t* size) {
    if ((!input && length) || !output || !size) return morwen::kBadArguments;
    if (!ready()) return morwen::kCryptoUnavailable;
    size_t need = 0;
    if (int status = encryption_encode_guess_count(input, length, &need); status != morwen::kOk) return status;
    if (*size < need) return morwen::kOutputTooSmall;
    morwen::Key key;
    if (!morwen::loadKey(key)) return morwen::kNoKey;

    std::vector<unsigned char> sealed(kHeader + length);
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES, input, length, sealed.data(), key.bytes);
    sodium_memzero(key.bytes, sizeof key.bytes);

    // sodium_bin2base64 writes a NUL, which the caller's size does not count.
    std::vector<char> text(need + 1);
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kVariant);
    std::memcpy(output, text.data(), need);
    *size = need;
    return morwen::kOk;
}

MORWEN_EXPORT int encryption_decode_guess_count(const unsigned char* input, size_t length, size_t* size) {
    if ((!input && length) || !size) return morwen::kBadArguments;
    const size_t raw = length / 4 * 3 + 3;
    *size = raw > kHeader ? raw - kHeader : 0;
    return morwen::kOk;
}

MORWEN_EXPORT int encryption_decode(const unsigned char* input, size_t length, unsigned char* output, size_t* size) {
    if ((!input && length) || !output || !size) return morwen::kBadArguments;
    if (!ready()) return morwen::kCryptoUnavailable;
    std::vector<unsigned char> sealed(length / 4 * 3 + 3);
    size_t sealedLength = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), reinterpret_cast<const char*>(input), length, nullptr,
                          &sealedLength, nullptr, kVariant) != 0 ||
        sealedLength < kHeader)
        return morwen::kMalformedInput;
    const size_t plainLength = sealedLength - kHeader;
    if (*size < plainLength) return morwen::kOutputTooSmall;
    morwen::Key key;
    if (!morwen::loadKey(key)) return morwen::kNoKey;
    const int opened = crypto_secretbox_open_easy(output, sealed.data() + crypto_secretbox_NONCEBYTES,
                                                  sealedLength - crypto_secretbox_NONCEBYTES, sealed.data(), key.bytes);
    sodium_memzero(key.bytes, sizeof key.bytes);
    if (opened != 0) {
        sodium_memzero(output, plainLength);
        return morwen::kNotAuthentic;
    }
    // Decoded text goes back into C strings: a NUL inside would cut it.
    if (std::memchr(output, 0, plainLength)) {
        sodium_memzero(output, plainLength);
        return morwen::kMalformedInput;
    }
    *size = plainLength;
    return morwen::kOk;
}
