#pragma once
// The command line of ppde-print.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Prefix.h"
#include "foundation/Result.h"

namespace ppdeprint {

// A step of the run after the printer opened, in the order given: an option
// changed as a user would (--set), or another printer chosen in the printer
// pop-up (--choose-printer), which starts from that printer's own defaults.
struct Step {
    enum class Kind { Set, ChoosePrinter };
    Kind kind = Kind::Set;
    std::string keyword;                // Set: the option's keyword
    std::string value;                  // Set: its value; ChoosePrinter: the queue
};

struct CommandLine {
    std::string bundle;                 // the plug-in bundle folder
    std::string queue;                  // -P: a CUPS destination, QUEUE or QUEUE/INSTANCE
    std::string ppd;                    // --ppd: a PPD file without a queue
    std::string settings;               // --settings: print settings to restore
    std::vector<Step> steps;            // --set KEYWORD=VALUE and --choose-printer QUEUE, in order
    std::vector<std::string> answers;   // --answer BUTTON, in order
    std::string detailed;               // --detailed: a script for the detailed settings window
    bool headless = false;
    std::string save;                   // --save: where the print settings go
    bool ticket = false;
    bool summary = false;
    bool explain = false;               // --explain: each option's value, source and reasons
    bool listOptions = false;           // --list-options: the panel's options, as lpoptions -l lists a queue's
    std::string screenshot;
    bool checkLayout = false;           // --check-layout: the window's layout, as ppde lint --render checks the panel's
    std::string print;                  // --print: the document to submit
    std::string saveInstance;           // --save-instance: the printer instance the settings go to
    std::string lp;                     // --lp: the document whose lp command line is printed
    std::string favorite;               // --favorite: the favorite chosen before the --set changes
    std::optional<std::string> saveFavorite;  // --save-favorite: saved after the changes
    std::optional<std::string> comment;       // --comment: the saved favorite's comment
    std::optional<std::string> jobName;       // --job-name: "auto" or "input:TEXT"
    std::string favorites;              // --favorites: a script for the favorites dialog
    bool help = false;
};

std::string usage();
// The parsed command line, or the reason it is not one.
ppde::foundation::Result<CommandLine> parseCommandLine(int argc, char** argv);

}  // namespace ppdeprint
