// A property package opened while Proplens runs (a double-click in the file manager, or
// "Proplens FILE.plp"): the second start hands it to the running program, which
// imports it as at its own start; what is no readable file is refused by the second
// start with the reason, and the running program is left as it was.
#include "cli/cli_runner.h"
#include "cli/json_value.h"
#include "support/temp_folder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "gui_driver.h"

namespace {

namespace fs = std::filesystem;
using pl::test::TCliRun;
using pl::test::TGuiProgram;

constexpr const char* kSampleTitle = "14 Example Street, Parramatta (sample)";

// The titles of the properties of the running program's portfolio, as saved.
std::vector<std::string> savedTitles(const TGuiProgram& program)
{
    std::vector<std::string> titles;
    for (const auto& entry : fs::directory_iterator(program.folder() / "data")) {
        if (entry.path().extension() != ".xml")
            continue;
        const TCliRun run = pl::test::runCli({ "figures", entry.path().string() });
        const auto json = pl::test::parseJson(run.Out);
        if (!json)
            continue;
        for (const pl::test::TJson& property : (*json)["properties"].items)
            titles.push_back(property["Title"].text);
    }
    return titles;
}

// The visible window of a process; empty when it shows none within timeoutMs.
std::string windowOf(const QProcess& process, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QProcess search;
        search.start("xdotool", { "search", "--onlyvisible", "--pid", QString::number(process.processId()) });
        search.waitForFinished(10000);
        const QByteArray found = search.readAllStandardOutput().trimmed();
        if (!found.isEmpty())
            return found.split('\n').first().toStdString();
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return {};
}

TEST(OpenPackage, ASecondStartHandsItsPackageToTheRunningProgram)
{
    TGuiProgram program;
    ASSERT_TRUE(program.start());
    const std::string mainWindow = program.waitForWindow("Proplens");
    ASSERT_FALSE(mainWindow.empty());

    // A package of the sample's property, beside nothing of the program's.
    pl::test::TempFolder outside;
    const std::string sample = std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml";
    const TCliRun exported = pl::test::runCli(
        { "export", "--app-folder", outside.path(), sample, "P000", outside.file("Example Street.plp") });
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;

    // The second start is given the name as a file manager in that folder would, and
    // ends at once; the running program imports the package.
    const QString executable = QString::fromStdString((program.folder() / "Proplens").string());
    QProcess second;
    second.setWorkingDirectory(QString::fromStdString(outside.path()));
    second.start(executable, { QStringLiteral("Example Street.plp") });
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    // Saved from the window (Ctrl+S) until the import shows in the file.
    QElapsedTimer timer;
    timer.start();
    std::vector<std::string> titles;
    do {
        QThread::msleep(500);
        program.focus(mainWindow);
        program.keys({ "ctrl+s" });
        titles = savedTitles(program);
    } while (titles != std::vector<std::string> { kSampleTitle } && timer.elapsed() < 20000);
    EXPECT_EQ(titles, std::vector<std::string> { kSampleTitle });
    pl::test::screenshotScreen("open-package-imported");

    // What is no readable file is refused by the second start, which says why and
    // ends; the running program gets nothing.
    fs::create_directory(outside / "Folder.plp");
    ASSERT_EQ(::mkfifo(outside.file("Pipe.plp").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        { outside.file("Folder.plp"), "is a folder, not a property package" },
        { outside.file("Gone.plp"), "there is no such file" },
        { outside.file("Pipe.plp"), "is not a file but a device, pipe or socket" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QProcess refused;
        refused.start(executable, { QString::fromStdString(c.path) });
        ASSERT_TRUE(refused.waitForStarted(10000));
        const std::string box = windowOf(refused, 20000);
        ASSERT_FALSE(box.empty()) << "the refusal showed no message";
        if (c.reason.find("folder") != std::string::npos)
            pl::test::screenshotScreen("open-package-refused");
        program.focus(box);
        program.keys({ "Return" });
        ASSERT_TRUE(refused.waitForFinished(20000));
        EXPECT_EQ(refused.exitCode(), 1);
        const std::string said = refused.readAllStandardError().toStdString();
        EXPECT_NE(said.find("\"" + c.path + "\" "), std::string::npos) << said;
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    }
    EXPECT_TRUE(program.close());
    EXPECT_EQ(savedTitles(program), std::vector<std::string> { kSampleTitle });
}

} // namespace
