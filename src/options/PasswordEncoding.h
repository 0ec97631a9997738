#pragma once
// Passwords on their way into a file: the values of the password keys are
// stored only as the encoder's text, never as typed.
#include <string>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Result.h"
#include "foundation/Value.h"

namespace ComHALVERNV3ORDAK5ProductionPress_Plugin {

class PasswordEncoding {
public:
    // The keys of `options` that hold a password: the password keywords, the
    // extra keys given (a convert table's tag keys for them), and any key that
    // names a password ("...PASSWORD...", in any case).
    static std::vector<std::string> passwordKeys(const foundation::Dictionary& options,
                                                 const std::vector<std::string>& extraKeys);

    // Encodes the non-empty values of `keys` in place. A value that already
    // decodes with the loaded encoder's key stays as it is, so encoded
    // favorites pass through unchanged. Fails, leaving `options` as it was,
    // when the encoder is not loaded or refuses a value; the error names the
    // key, never the value.
    // True when the loaded encoder takes the text (false without an encoder).
    static bool encodes(const std::string& text);
    // True when the text is the loaded encoder's form of a password (false
    // without an encoder).
    static bool decodes(const std::string& text);

    static foundation::Result<bool> encodeForStorage(foundation::Dictionary& options,
                                                     const std::vector<std::string>& keys);
};

}  // namespace ComHALVERNV3ORDAK5ProductionPress_Plugin
