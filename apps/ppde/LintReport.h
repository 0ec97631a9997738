#pragma once
// The findings of one `ppde lint` run. Each names the file (relative to the
// bundle checked), the control or key it concerns, and what is wrong; errors
// fail the command, warnings are only printed.
#include <filesystem>
#include <string>
#include <vector>

namespace ppdetool::lint {

struct LintProblem {
    bool error = true;
    std::string file;
    std::string control;
    std::string text;
};

class LintReport {
public:
    explicit LintReport(std::filesystem::path root) : root_(std::move(root)) {}

    void error(const std::string& file, const std::string& control, const std::string& text);
    void warning(const std::string& file, const std::string& control, const std::string& text);
    const std::vector<LintProblem>& problems() const { return problems_; }

private:
    std::string relative(const std::string& path) const;
    void add(LintProblem p);

    std::filesystem::path root_;
    std::vector<LintProblem> problems_;
};

}  // namespace ppdetool::lint
