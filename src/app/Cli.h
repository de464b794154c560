#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quarven {

// quarven-cli: args are the command-line arguments after the program name. Output goes to out,
// messages to err. Returns the exit code: 0 done, 1 failed, 2 wrong arguments.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quarven
