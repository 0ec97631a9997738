/*
 * Gathers the findings of a lint run: error() and warning() both shorten the path, then pass
 * through add(), which drops exact repeats.
 */
#include "LintReport.h"

namespace fs = std::filesystem;

namespace ppdetool::lint {

void LintReport::error(const std::string& file, const std::string& control, const std::string& text) {
    add({true, relative(file), control, text});
}

void LintReport::warning(const std::string& file, const std::string& control, const std::string& text) {
    add({false, relative(file), control, text});
}

std::string LintReport::relative(const std::string& path) const {
    std::error_code ec;
    auto r = fs::relative(path, root_, ec);
    // If no relative path can be formed, the path stays as given. With root /b,
    // /b/Resources/UI.plist becomes Resources/UI.plist.
    return ec || r.empty() ? path : r.string();
}

// A rule may name the same missing keyword under several patterns: report it once.
void LintReport::add(LintProblem p) {
    for (const auto& q : problems_)
        if (q.error == p.error && q.file == p.file && q.control == p.control && q.text == p.text) return;
    problems_.push_back(std::move(p));
}

}  // namespace ppdetool::lint
