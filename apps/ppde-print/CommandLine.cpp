/*
 * Turns the argument list into a CommandLine in one pass from left to right, then checks the rules
 * that span several options. Changes of options and printers go into one list, so their order on
 * the command line survives into the run. The first problem found ends the parse with an error
 * text, and no partly filled result is returned.
 */
#include "CommandLine.h"

namespace foundation = ComHALVERNV3ORDAK5ProductionPress_Plugin::foundation;

namespace ppdeprint {

using foundation::Error;

std::string usage() {
    return "usage: ppde-print [--bundle DIR] (-P QUEUE[/INSTANCE] | --ppd FILE) [--settings FILE]\n"
           "                  [--set KEYWORD=VALUE]... [--answer BUTTON]... [--headless]\n"
           "                  [--choose-printer QUEUE]... (choose QUEUE in the printer pop-up, in order among the --set changes)\n"
           "                  [--save FILE] [--ticket] [--summary] [--screenshot FILE.png] [--print FILE]\n"
           "                  [--explain]           (each option's value, where it came from, why it is off)\n"
           "                  [--list-options]      (every option of the panel: KEYWORD/Title: *current other...)\n"
           "                  [--check-layout]      (headless: name every text cut off or control outside its view)\n"
           "                  [--lp FILE]           (the lp command line that prints FILE as --print would)\n"
           "                  [--save-instance NAME] (keep the settings as the printer instance QUEUE/NAME)\n"
           "                  [--detailed SCRIPT]   (headless: run SCRIPT in the detailed settings window)\n"
           "                  [--favorite NAME]     (choose the favorite NAME before the --set changes)\n"
           "                  [--favorites SCRIPT]  (headless: run SCRIPT in the favorites dialog)\n"
           "                  [--job-name auto|input:TEXT] (headless: set the job name in its dialog)\n"
           "                  [--save-favorite NAME [--comment TEXT]] (headless: save the settings as a favorite)\n";
}

foundation::Result<CommandLine> parseCommandLine(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as it stands and moves the loop past it, even when it
        // starts with a dash: in "--save --ticket" the file is "--ticket" and no ticket is asked
        // for. At the end of the list it returns false and leaves the target untouched.
        auto next = [&](std::string& into) -> bool {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "--bundle") ok = next(c.bundle);
        else if (a == "-P") ok = next(c.queue);
        else if (a == "--ppd") ok = next(c.ppd);
        else if (a == "--settings") ok = next(c.settings);
        else if (a == "--set") {
            ok = next(v);
            if (ok) {
                // Splits at the first "=", so "A=b=c" gives the keyword "A" and the value "b=c".
                // "A=" is accepted with an empty value; "=b" is refused because it has no keyword.
                size_t eq = v.find('=');
                if (eq == std::string::npos || eq == 0) return Error{"--set needs KEYWORD=VALUE, not \"" + v + "\""};
                c.steps.push_back({Step::Kind::Set, v.substr(0, eq), v.substr(eq + 1)});
            }
        } else if (a == "--choose-printer") {
            ok = next(v);
            if (ok && v.empty()) return Error{"--choose-printer needs the queue's name"};
            // The queue travels in the value; the keyword of such a step stays empty.
            if (ok) c.steps.push_back({Step::Kind::ChoosePrinter, {}, v});
        } else if (a == "--answer") {
            ok = next(v);
            if (ok) c.answers.push_back(v);
        } else if (a == "--headless") c.headless = true;
        else if (a == "--save") ok = next(c.save);
        else if (a == "--detailed") ok = next(c.detailed);
        else if (a == "--ticket") c.ticket = true;
        else if (a == "--summary") c.summary = true;
        else if (a == "--explain") c.explain = true;
        else if (a == "--list-options") c.listOptions = true;
        else if (a == "--screenshot") ok = next(c.screenshot);
        else if (a == "--check-layout") c.checkLayout = true;
        else if (a == "--print") ok = next(c.print);
        else if (a == "--lp") ok = next(c.lp);
        else if (a == "--save-instance") {
            ok = next(c.saveInstance);
            if (ok && c.saveInstance.empty()) return Error{"--save-instance needs the instance's name"};
        }
        else if (a == "--favorite") {
            ok = next(c.favorite);
            if (ok && c.favorite.empty()) return Error{"--favorite needs the favorite's name"};
        } else if (a == "--favorites") ok = next(c.favorites);
        else if (a == "--save-favorite") ok = next(c.saveFavorite.emplace());
        else if (a == "--comment") ok = next(c.comment.emplace());
        else if (a == "--job-name") {
            // The optional is filled before the value is read, so it holds an empty string if the
            // value is missing; the check after the chain then returns the error.
            ok = next(c.jobName.emplace());
            // rfind with position 0 matches only at the start, so this is a prefix test. "input:"
            // with nothing after it passes and means an empty job name.
            if (ok && *c.jobName != "auto" && c.jobName->rfind("input:", 0) != 0)
                return Error{"--job-name needs auto or input:TEXT, not \"" + *c.jobName + "\""};
        }
        else if (a == "-h" || a == "--help") c.help = true;
        else return Error{"unknown argument \"" + a + "\""};
        // One check serves every option that takes a value. It comes after the chain because the
        // branches only record that the value was missing.
        if (!ok) return Error{a + " needs a value"};
    }
    // Help skips the checks below, so "--help" works without a printer. Errors from the loop still
    // win: "--help --bogus" reports the unknown argument.
    if (c.help) return c;
    // The two are equal when both are missing or both are given, and either case is refused. An
    // empty queue name counts as missing.
    if (c.queue.empty() == c.ppd.empty()) return Error{"give exactly one of -P QUEUE and --ppd FILE"};
    if (!c.print.empty() && c.queue.empty()) return Error{"--print needs a queue (-P QUEUE)"};
    if (!c.lp.empty() && c.queue.empty()) return Error{"--lp needs a queue (-P QUEUE)"};
    if (!c.saveInstance.empty() && c.queue.empty()) return Error{"--save-instance needs a queue (-P QUEUE)"};
    for (const auto& step : c.steps)
        if (step.kind == Step::Kind::ChoosePrinter && c.queue.empty())
            return Error{"--choose-printer needs a queue (-P QUEUE): a PPD file's pop-up lists no other printer"};
    if (c.comment && !c.saveFavorite) return Error{"--comment goes with --save-favorite NAME"};
    return c;
}

}  // namespace ppdeprint
