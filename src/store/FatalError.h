#pragma once

#include <stdexcept>
#include <string>

namespace quarven {

// Raised where the program must end after telling the builder why (a definition file that is
// missing or lacks a code). The GUI shows what() with the error icon and ends the program,
// leaving working copies and Temp.dat for recovery; the CLI prints it and exits non-zero.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace quarven
