#pragma once
// `ppde lint --render`: every window of the bundle's panel rendered offscreen
// in each language and checked by the toolkit's layout check.
#include <string>
#include <vector>

namespace ppdetool {

struct RenderLintOptions {
    std::string bundle;
    std::string ppd;                     // empty: the bundle's own PPD
    std::vector<std::string> languages;  // empty: every language folder of the bundle
    std::string pictures;                // a folder for a PNG of every window checked, or empty
};

// Prints "LANGUAGE: WINDOW: WIDGET: message" for every problem; answers 0
// when there is none, 1 otherwise or when a window could not be rendered.
int renderLint(const RenderLintOptions& options);

}  // namespace ppdetool
