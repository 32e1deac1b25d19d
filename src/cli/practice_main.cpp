// tekora222-practice: see practice_command.h.

#include <iostream>
#include <string>
#include <vector>

#include "cli/practice_command.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Drops argv[0], the program's name, when there is one; when argc is 0 the range is empty.
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return tekora::cli::runPracticeCommand(arguments, std::cout, std::cerr);
}
