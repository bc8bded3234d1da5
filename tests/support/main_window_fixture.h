#pragma once

#include "support/program_folder.h"
#include "support/scripted_file_chooser.h"
#include "support/scripted_prompts.h"
#include "ui/shell/main_window.h"
#include "ui/views/portfolio_frame.h"

#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

namespace pl::test {

// Shows window and waits until it is exposed and then active; activate also asks for
// the focus, as a window manager on a real display wants. True once it is active.
[[nodiscard]] bool showActive(QWidget& window, bool activate = false);

// The main window on a program folder of its own, answering its questions and its
// file choosers from scripts. The test lays out the folder (options, portfolios) and the prompts, then
// opens the window.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Makes the main window on folder (or on another program folder), shows it and
    // waits until it is active; a fatal failure when it never is (call it inside
    // ASSERT_NO_FATAL_FAILURE). activate as for showActive.
    void open(bool activate = false);
    void open(const ProgramFolder& other, bool activate = false);

    // The main window's tabs: Home first, then a tab per portfolio.
    QTabWidget& base() const;
    // The tab of the portfolio at index of base().
    ui::TPortfolioFrame& portfolioFrame(int index) const;
    // Lets the events that showing and rebuilding post run.
    static void settle();

    ProgramFolder folder;
    ScriptedPrompts prompts;
    ScriptedFileChooser files;
    std::unique_ptr<ui::TFormPlensMain> window;
};

} // namespace pl::test
