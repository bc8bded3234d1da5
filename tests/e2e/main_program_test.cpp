// The main program on a real X display in a program folder of its own: the first
// start, a second start, pending tools and the close request.
#include "qtcommon/single_instance.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdlib.h>

#include "gui_driver.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<fs::path> portfolioFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "data", ec))
        if (entry.path().extension() == ".xml")
            files.push_back(entry.path());
    return files;
}

template <class Condition> bool waitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// Whether a window titled exactly title is shown. A window the program has made but
// not shown yet does not count: the main window is made before the start-up is done.
bool windowShown(const char* title)
{
    QProcess search;
    search.start("xdotool", { "search", "--onlyvisible", "--name", QStringLiteral("^%1$").arg(QLatin1String(title)) });
    search.waitForFinished(10000);
    return !search.readAllStandardOutput().trimmed().isEmpty();
}

// A program folder of its own, holding a copy of the built programs.
class MainProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureCoreApplication();
        char pattern[] = "/tmp/ple2e-XXXXXX";
        folder = ::mkdtemp(pattern);
        pl::test::installPrograms(folder);
    }
    void TearDown() override
    {
        for (QProcess* process : { &first, &second }) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    void start(QProcess& process)
    {
        process.setProgram(QString::fromStdString((folder / "Proplens").string()));
        process.start();
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    bool answers() const { return pl::ui::TSingleInstance::IsRunning(folder.string(), 500); }

    fs::path folder;
    QProcess first;
    QProcess second;
};

TEST_F(MainProgram, FirstStartMakesTheFoldersAndOnePortfolioAndCloseRequestSavesAndExits)
{
    start(first);
    ASSERT_TRUE(waitFor([&] { return answers() && portfolioFiles(folder).size() == 1; }, 30000))
        << first.readAllStandardError().toStdString();
    for (const char* name : { "conf", "data", "images", "docs", "lib", "tools" })
        EXPECT_TRUE(fs::is_directory(folder / name)) << name;
    const std::vector<fs::path> firstPortfolios = portfolioFiles(folder);
    ASSERT_TRUE(waitFor([] { return windowShown("Proplens"); }, 10000));

    // The close request runs the normal close: first the exit question.
    ASSERT_TRUE(pl::ui::TSingleInstance::SendCloseRequest(folder.string()));
    EXPECT_TRUE(waitFor([] { return windowShown("Confirm"); }, 10000));
    EXPECT_FALSE(first.waitForFinished(1000));
    // Killed: its server name is left behind, which the next start must take over.
    first.kill();
    first.waitForFinished(5000);

    writeFile(folder / "conf" / "Config.xml",
        "<root>\n    <Options>\n        <ConfirmExit value=\"0\"/>\n    </Options>\n</root>\n");
    writeFile(folder / "tools" / "hello", "old");
    writeFile(folder / "tools" / "_hello", "new");
    start(first);
    ASSERT_TRUE(waitFor([&] { return answers(); }, 30000)) << first.readAllStandardError().toStdString();
    // The program answers as soon as it holds the folder; the pending tool is put in
    // place by the start-up that follows, before the window shows.
    ASSERT_TRUE(waitFor([] { return windowShown("Proplens"); }, 20000));
    EXPECT_EQ(readFile(folder / "tools" / "hello"), "new");
    EXPECT_FALSE(fs::exists(folder / "tools" / "_hello"));
    // The first portfolio was written when it was made, so the start that was cut
    // short left a complete file, which keeps its name.
    const std::vector<fs::path> portfolios = portfolioFiles(folder);
    ASSERT_EQ(portfolios, firstPortfolios);

    // A second start ends quietly and leaves the first running.
    start(second);
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ASSERT_TRUE(pl::ui::TSingleInstance::SendCloseRequest(folder.string()));
    ASSERT_TRUE(first.waitForFinished(20000)) << "the close request did not end the program";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    const std::string saved = readFile(portfolios[0]);
    EXPECT_NE(saved.find("<Title value=\"Portfolio\""), std::string::npos) << saved;
    EXPECT_TRUE(fs::exists(portfolios[0].string() + ".bak"));
    EXPECT_NE(readFile(folder / "conf" / "Config.xml").find("<DivMode value=\"52\""), std::string::npos);
    EXPECT_FALSE(answers());
}

} // namespace
