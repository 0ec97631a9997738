/*
 * Finds the encryption key in the first source that is set: the key text in the environment, a key
 * file named there, then the Info.plist beside the library's folder. Each source ends in fromHex,
 * which accepts nothing but a complete key. A source that is set but unusable makes loadKey fail;
 * later ones are not tried.
 */
#include "encoder/MorwenKey.h"

#include <dlfcn.h>
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/PropertyList.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace morwen {

namespace {

// The sample product's key; a real product names its own key file.
constexpr const char* kSampleKeyHex = "6d6f7277656e2d73616d706c652d6b65792d6f6e6c792d666f722d64656d6f21";

bool fromHex(const std::string& text, Key& key) {
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_hex2bin(key.bytes, sizeof key.bytes, text.data(), text.size(), " \t\r\n", &length, &end) != 0)
        return false;
    // Given an end pointer, sodium_hex2bin stops at a foreign character without an error, so the
    // end must be compared too. With 32 key bytes, 64 digits and a newline pass, while 62 digits
    // give length 31 and fail.
    return length == sizeof key.bytes && end == text.data() + text.size();
}

bool fromFile(const std::filesystem::path& path, Key& key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    // A key file is one line; a larger file is not a key file.
    text.resize(256);
    in.read(text.data(), std::streamsize(text.size()));
    // A shorter file ends the read early; gcount cuts the buffer to the bytes really read.
    text.resize(size_t(in.gcount()));
    return fromHex(text, key);
}

// The Resources folder this library was loaded from.
std::filesystem::path libraryFolder() {
    Dl_info info{};
    // The address of loadKey lies inside this library, so dladdr answers with the library's own
    // path.
    if (dladdr(reinterpret_cast<void*>(&loadKey), &info) == 0 || !info.dli_fname) return {};
    std::error_code ec;
    auto path = std::filesystem::weakly_canonical(info.dli_fname, ec);
    return ec ? std::filesystem::path(info.dli_fname).parent_path() : path.parent_path();
}

bool fromBundle(Key& key) {
    const std::filesystem::path resources = libraryFolder();
    if (resources.empty()) return false;
    // For X/Resources/lib this reads X/Info.plist.
    auto info = foundation::PropertyList::readFile((resources.parent_path() / "Info.plist").string());
    if (!info || !info->isDictionary()) return false;
    const foundation::Dictionary& entries = *info->dictionary();
    if (const std::string& file = entries.stringFor("MorwenKeyFile"); !file.empty()) {
        std::filesystem::path path(file);
        return fromFile(path.is_absolute() ? path : resources / path, key);
    }
    if (entries["MorwenUseSampleKey"].boolValue()) return fromHex(kSampleKeyHex, key);
    return false;
}

}  // namespace

bool loadKey(Key& key) {
    if (const char* hex = std::getenv("MORWEN_KEY"); hex && *hex) return fromHex(hex, key);
    if (const char* file = std::getenv("MORWEN_KEY_FILE"); file && *file) return fromFile(file, key);
    return fromBundle(key);
}

}  // namespace morwen
