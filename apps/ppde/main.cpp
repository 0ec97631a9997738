// ppde: conversions, PPD queries, favorites, data sets, description
// rendering, scripted rule sessions and resource linting for product engineers.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.size() == 1 && (words[0] == "--version" || words[0] == "-v")) {
        std::cout << "ppde " << PPDE_VERSION << "\n";
        return 0;
    }
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        ppdetool::usage("");
        return words.empty() ? 2 : 0;
    }
    return ppdetool::runCommand(words);
}
