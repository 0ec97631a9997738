/*
 * Renders the panel once per language and prints the layout problems found. renderLint forks a
 * child for each language and waits for it before starting the next, so their output does not mix.
 * The child reports through its output and exit code, and a single failure makes the whole status
 * 1.
 */
#include "RenderLint.h"

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

#include "Command.h"
#include "foundation/Bundle.h"
#include "foundation/Preferences.h"
#include "panel/PanelLayoutCheck.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdetool {

namespace {

namespace ppde = ComHALVERNV3ORDAK5ProductionPress_Plugin;

// One language in a process of its own: the panel's shared instances and
// string tables belong to the process, so every language starts afresh.
int renderLanguage(const RenderLintOptions& options, const std::string& language) {
    setenv("PPDE_LANGUAGES", language.c_str(), 1);
    // Not overwritten, so a platform chosen by the caller stays in force.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    foundation::Preferences::setPreferredLanguages({language});
    // QApplication keeps references to argc and argv, so they must outlive it; static storage
    // ensures that.
    static int argc = 1;
    static char name[] = "ppde";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ppde::PanelLayoutCheckOptions check;
    check.bundlePath = options.bundle;
    check.ppdPath = options.ppd;
    check.picturesDir = options.pictures;
    check.limits.language = language;
    auto problems = ppde::checkPanelLayout(check);
    if (!problems) {
        std::cerr << "ppde: " << language << ": " << problems.error() << "\n";
        return 1;
    }
    for (const auto& p : *problems)
        std::cout << language << ": " << p.window << ": " << p.problem.widget << ": " << p.problem.message << "\n";
    return problems->empty() ? 0 : 1;
}

}  // namespace

int renderLint(const RenderLintOptions& options) {
    std::vector<std::string> languages = options.languages;
    if (languages.empty()) languages = foundation::Bundle(options.bundle).localizations();
    // English is the last resort, after the options and the bundle.
    if (languages.empty()) languages = {"en"};
    int status = 0;
    for (const auto& language : languages) {
        // Text still buffered at the fork would be printed by parent and child alike.
        std::cout.flush();
        const pid_t child = fork();
        if (child < 0) return fail("lint --render: cannot start a process for " + language);
        if (child == 0) {
            const int code = renderLanguage(options, language);
            std::cout.flush();
            std::cerr.flush();
            // _exit skips the exit handlers inherited from the parent and flushes no streams,
            // hence the flushes above.
            _exit(code);
        }
        int wstatus = 0;
        // A crash in one language counts as a failure, but the others are still rendered.
        if (waitpid(child, &wstatus, 0) < 0 || !WIFEXITED(wstatus)) {
            std::cerr << "ppde: " << language << ": rendering the panel ended abnormally\n";
            status = 1;
        } else if (WEXITSTATUS(wstatus) != 0) {
            status = 1;
        }
    }
    return status;
}

}  // namespace ppdetool
