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

// Checks a run that must be refused as bad input: exit code 2, nothing on stdout, and
// every one of parts (the file name, the reason) in the message on stderr.
void expectBadInput(const std::vector<std::string>& args, const std::vector<std::string>& parts);

// A scratch file holding text (a damaged XML file, say).
void writeTextFile(const std::string& path, const std::string& text);

// A scratch folder of the running test's own, made empty: ctest runs the tests of a
// program in parallel, so no two tests may share one. Named stem + test name + pid.
std::string testFolder(const std::string& stem);

// A fixture file of the CLI tests.
std::string cliFixture(const std::string& name);

} // namespace pl::test
