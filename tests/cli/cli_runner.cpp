#include "cli_runner.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pl::test {

namespace {

std::string readAll(FILE* file)
{
    std::string text;
    std::rewind(file);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    return text;
}

TCliRun runProgram(const std::string& program, const std::vector<std::string>& args, long maxFileBytes,
    const std::vector<std::pair<std::string, std::string>>& environment)
{
    // Temporary files rather than pipes: a long output cannot block the child.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    TCliRun run;
    if (!out || !err)
        return run;
    std::vector<std::string> argv = { program };
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv)
        cargs.push_back(a.data());
    cargs.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(err), 2);
        for (const auto& [name, value] : environment)
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        if (maxFileBytes > 0) {
            // A write past the limit then fails with EFBIG instead of ending the run.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit size { static_cast<rlim_t>(maxFileBytes), static_cast<rlim_t>(maxFileBytes) };
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
        ::execv(cargs[0], cargs.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.ExitCode = WEXITSTATUS(status);
    run.Out = readAll(out);
    run.Err = readAll(err);
    std::fclose(out);
    std::fclose(err);
    return run;
}

} // namespace

TCliRun runCli(const std::vector<std::string>& args, long maxFileBytes)
{
    return runProgram(PL_CLI_PATH, args, maxFileBytes, {});
}

TCliRun runCopy(const std::string& program, const std::vector<std::string>& args,
    const std::vector<std::pair<std::string, std::string>>& environment)
{
    return runProgram(program, args, 0, environment);
}

void expectBadInput(const std::vector<std::string>& args, const std::vector<std::string>& parts)
{
    const TCliRun run = runCli(args);
    std::string command;
    for (const auto& a : args)
        command += " " + a;
    EXPECT_EQ(run.ExitCode, 2) << command << ": " << run.Err;
    EXPECT_EQ(run.Out, "") << command;
    for (const auto& part : parts)
        EXPECT_NE(run.Err.find(part), std::string::npos) << command << ": \"" << part << "\" not in: " << run.Err;
}

TJson runJson(const std::vector<std::string>& args)
{
    const TCliRun run = runCli(args);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    const std::optional<TJson> json = parseJson(run.Out);
    EXPECT_TRUE(json.has_value()) << run.Out;
    return json.value_or(TJson());
}

} // namespace pl::test
