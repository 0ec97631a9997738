// ppde: conversions, PPD queries, favorites, data sets, description
// rendering, scripted rule sessions and resource linting for product engineers.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "toolkit/QuietQtMessages.h"

int main(int argc, char** argv) {
    ppde::toolkit::quietQtMessages();
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 1 && (words[0] == "--version" || words[0] == "-v")) {
        std::cout << "ppde " << PPDE_VERSION << "\n";
        return 0;
    }
    if (words.empty()) return ppdetool::usage("", "no command given");
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        std::cout << "usage: ppde --version | --help | COMMAND [--help] ...\n";
        ppdetool::printUsage(std::cout, "");
        return 0;
    }
    return ppdetool::runCommand(words);
}
