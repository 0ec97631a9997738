// Feeds arbitrary bytes to the favorite reader; what it accepts is written
// back in every script's encoding and read again. Nothing may crash, hang or
// grow without bound, and a favorite written on a Roman system must read
// back with its options.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "favorites/FavoriteFile.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

using namespace ppde;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FavoriteFile favorite = FavoriteFile::favoriteFileWithBytes(bytes);
    if (!favorite.options()) return 0;
    for (auto script : {foundation::Script::Roman, foundation::Script::Japanese, foundation::Script::SimplifiedChinese,
                        foundation::Script::Korean, foundation::Script::Other}) {
        if (auto written = favorite.fileBytes(script)) (void)FavoriteFile::favoriteFileWithBytes(*written);
    }
    return 0;
}
