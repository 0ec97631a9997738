// Listing a favorite folder of 1,000 files, as the favorites popup and the
// favorites dialog do every time they are filled.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "favorites/AppPreference.h"

namespace {

// Writes 1,000 favorites and a .hidden file naming one of them, and removes the whole directory
// when destroyed.
struct Folder {
    Folder() {
        char tmpl[] = "/tmp/ppde-bench-XXXXXX";
        path = mkdtemp(tmpl);
        for (int i = 0; i < 1000; ++i)
            std::ofstream(path + "/Favorite " + std::to_string(i) + ".pfj") << "2\n13\n3\nComment=\nA=1\t\t";
        std::ofstream(path + "/.hidden") << "Favorite 7.pfj\n";
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

void BM_ListFavoriteFolder1000(benchmark::State& state) {
    // Static, so the files are written once even though the library may call this function several
    // times to settle the number of iterations.
    static Folder folder;
    size_t count = 0;
    for (auto _ : state) {
        auto paths = ppde::AppPreference::_pathArrayForOneFavoriteFolder(folder.path);
        count = paths.size();
        benchmark::DoNotOptimize(paths);
    }
    // The favorite named in .hidden must be left out of the list, so 1,000 - 1 = 999.
    if (count != 999) state.SkipWithError("unexpected number of favorites");
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
}
BENCHMARK(BM_ListFavoriteFolder1000)->Unit(benchmark::kMicrosecond);

}  // namespace
