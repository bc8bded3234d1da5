#pragma once

#include <QProcess>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace pl::test {

// The one application object of an end-to-end test program (no windows of its own).
void ensureCoreApplication();

// Saves a picture of the whole X screen as name.png in the folder PL_SCREENSHOTS names;
// nothing when it names none.
void screenshotScreen(const char* name);

// Clicks the left mouse button at x, y inside the X window with that id and gives the
// program 300 ms to answer.
void clickInWindow(const std::string& window, int x, int y);

// The real main program in a program folder of its own, driven from outside as a user
// would: keys through xdotool, field texts through the clipboard (xclip). Its
// conf/Config.xml turns off the exit question, the screen fitting and the DPI warning,
// plus the options given.
class TGuiProgram {
public:
    explicit TGuiProgram(std::initializer_list<std::pair<const char*, const char*>> options = {});
    ~TGuiProgram();

    const std::filesystem::path& folder() const { return m_folder; }
    // Starts the program; true once its main window shows.
    bool start();
    // The X window id of the window titled exactly title, waiting up to timeoutMs; empty
    // when none shows.
    std::string waitForWindow(const std::string& title, int timeoutMs = 10000) const;
    // Whether the window titled title goes away within timeoutMs.
    bool waitForWindowGone(const std::string& title, int timeoutMs = 10000) const;
    // Gives the window the keyboard focus.
    void focus(const std::string& window) const;
    // xdotool key names ("alt+c", "Tab", "Escape"), pressed in order.
    void keys(std::initializer_list<const char*> names) const;
    // Clicks a mouse button (1 left, 3 right) at x, y of the window.
    void click(const std::string& window, int x, int y, int button = 1) const;
    // Types text into the focused field.
    void type(const std::string& text) const;
    // The whole text of the focused field, copied through the clipboard.
    std::string focusedText() const;
    // Asks the program to close as the companions do and waits for it; true when it
    // ended normally with exit code 0.
    bool close();
    // Whether the program ends within timeoutMs, normally and with exit code 0 (after
    // someone else asked it to close).
    bool ended(int timeoutMs = 20000);

private:
    std::filesystem::path m_folder;
    QProcess m_program;
};

} // namespace pl::test
