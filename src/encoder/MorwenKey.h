#pragma once
// Where libmorwen's key comes from, first match wins:
//   MORWEN_KEY       the key as 64 hexadecimal digits
//   MORWEN_KEY_FILE  a file holding those digits
//   "MorwenKeyFile" in the information dictionary of the bundle whose
//                    Contents/Resources holds the library (a file name
//                    relative to that folder, or an absolute path)
//   "MorwenUseSampleKey" = true there: the sample product's built-in key
// Nothing else: without a key every call fails.
#include <cstddef>

namespace morwen {

struct Key {
    unsigned char bytes[32];
};

bool loadKey(Key& key);

}  // namespace morwen
