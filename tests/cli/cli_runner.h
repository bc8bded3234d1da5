#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json_value.h"

namespace pl::test {

// What one run of proplens-cli gave.
struct TCliRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the built proplens-cli with args (no shell involved) and collects its exit code,
// stdout and stderr. With maxFileBytes, no file the run writes may grow beyond that
// size, as on a disk that is full.
TCliRun runCli(const std::vector<std::string>& args, long maxFileBytes = 0);

// Runs another copy of proplens-cli (program, a copy of the built one laid out as an
// installation would) as runCli does, with the variables of environment set (an
// empty value unsets one).
TCliRun runCopy(const std::string& program, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& environment = {});

// Checks a run that must be refused as bad input: exit code 2, nothing on stdout, and
// every one of parts (the file name, the reason) in the message on stderr.
void expectBadInput(const std::vector<std::string>& args, const std::vector<std::string>& parts);

// Runs a command that must succeed quietly and parses its JSON output (a null value,
// with the test failed, when it is not JSON).
TJson runJson(const std::vector<std::string>& args);

} // namespace pl::test
