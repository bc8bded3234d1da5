#include "gui_driver.h"

#include "qtcommon/single_instance.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <fstream>
#include <stdlib.h>

namespace pl::test {

namespace {

namespace fs = std::filesystem;

// Runs a tool of the X display and returns its standard output.
std::string run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
    }
    return process.readAllStandardOutput().toStdString();
}

void pause(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

} // namespace

void ensureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_e2e";
    static char* argv[] = { name, nullptr };
    new QCoreApplication(argc, argv);
}

void screenshotScreen(const char* name)
{
    const QString folder = qEnvironmentVariable("PL_SCREENSHOTS");
    if (!folder.isEmpty())
        QProcess::execute("import", { "-window", "root", folder + "/" + name + ".png" });
}

void clickInWindow(const std::string& window, int x, int y)
{
    QProcess::execute("xdotool",
        { "mousemove", "--window", QString::fromStdString(window), QString::number(x), QString::number(y), "click",
            "1" });
    QThread::msleep(300);
}

TGuiProgram::TGuiProgram(std::initializer_list<std::pair<const char*, const char*>> options)
{
    ensureCoreApplication();
    char pattern[] = "/tmp/plgui-XXXXXX";
    m_folder = ::mkdtemp(pattern);
    installPrograms(m_folder);
    fs::create_directories(m_folder / "conf");
    std::ofstream config(m_folder / "conf" / "Config.xml");
    config << "<root>\n    <Options>\n"
           << "        <ConfirmExit value=\"0\"/>\n        <FullScreen value=\"0\"/>\n"
           << "        <DPIWarn value=\"0\"/>\n";
    for (const auto& [name, value] : options)
        config << "        <" << name << " value=\"" << value << "\"/>\n";
    config << "    </Options>\n</root>\n";
}

TGuiProgram::~TGuiProgram()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished(5000);
    }
    std::error_code ec;
    fs::remove_all(m_folder, ec);
}

bool TGuiProgram::start()
{
    m_program.setProgram(QString::fromStdString((m_folder / "Proplens").string()));
    m_program.start();
    if (m_program.waitForStarted(10000) && !waitForWindow("Proplens", 30000).empty())
        return true;
    // Say why, so an intermittent failure can be told from a slow start.
    const bool exited = m_program.waitForFinished(1000);
    QProcess display;
    display.start("xdotool", { "getdisplaygeometry" });
    display.waitForFinished(10000);
    std::fprintf(stderr, "The program did not show its window (display %s: %s%s); %s, exit code %d, stderr:\n%s\n",
        qgetenv("DISPLAY").constData(), display.readAllStandardOutput().trimmed().constData(),
        display.readAllStandardError().trimmed().constData(), exited ? "it ended" : "it still runs",
        m_program.exitCode(), m_program.readAllStandardError().constData());
    return false;
}

std::string TGuiProgram::waitForWindow(const std::string& title, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    do {
        const std::string found
            = run("xdotool", { "search", "--onlyvisible", "--name", QString::fromStdString("^" + title + "$") });
        if (!found.empty())
            return found.substr(0, found.find('\n'));
        pause(100);
    } while (timer.elapsed() < timeoutMs);
    return {};
}

bool TGuiProgram::waitForWindowGone(const std::string& title, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    do {
        if (run("xdotool", { "search", "--onlyvisible", "--name", QString::fromStdString("^" + title + "$") }).empty())
            return true;
        pause(100);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

void TGuiProgram::focus(const std::string& window) const
{
    // No window manager runs under xvfb: the focus is set directly.
    run("xdotool", { "windowfocus", "--sync", QString::fromStdString(window) });
    pause(200);
}

void TGuiProgram::keys(std::initializer_list<const char*> names) const
{
    for (const char* name : names) {
        run("xdotool", { "key", "--delay", "50", QString::fromLatin1(name) });
        pause(100);
    }
}

void TGuiProgram::click(const std::string& window, int x, int y, int button) const
{
    run("xdotool",
        { "mousemove", "--sync", "--window", QString::fromStdString(window), QString::number(x), QString::number(y),
            "click", QString::number(button) });
    pause(200);
}

void TGuiProgram::type(const std::string& text) const
{
    run("xdotool", { "type", "--delay", "50", QString::fromStdString(text) });
    pause(100);
}

std::string TGuiProgram::focusedText() const
{
    keys({ "ctrl+a", "ctrl+c" });
    return run("xclip", { "-o", "-selection", "clipboard" });
}

bool TGuiProgram::close()
{
    if (!pl::ui::TSingleInstance::SendCloseRequest(m_folder.string()))
        return false;
    return ended(20000);
}

bool TGuiProgram::ended(int timeoutMs)
{
    return m_program.waitForFinished(timeoutMs) && m_program.exitStatus() == QProcess::NormalExit
        && m_program.exitCode() == 0;
}

} // namespace pl::test
