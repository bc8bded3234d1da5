#pragma once

#include <string>
#include <vector>

namespace pl::test {

// What one run of proplens-cli gave.
struct TCliRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs the built proplens-cli with args (no shell involved) and collects its exit code,
// stdout and stderr.
TCliRun runCli(const std::vector<std::string>& args);

// A fixture file of the CLI tests.
std::string cliFixture(const std::string& name);

} // namespace pl::test
