// The starter data in a real window on an X display: the sample portfolio declined at
// the first start comes later from the Help menu, by keyboard, with its pictures and
// document on the Details page and the cash put in in its journal (read back with
// proplens-cli); F1 on the page opens that page's help.
#include "qtcommon/help_viewer.h"
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/screenshots.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <gtest/gtest.h>

#include "../cli/json_value.h"

namespace {

using pl::test::child;

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

QStringList tabTexts(const QTabWidget& tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts;
}

TEST(Starter, TheDeclinedSampleComesFromTheHelpMenuWithItsPicturesAndJournal)
{
    int argc = 1;
    char program[] = "test_e2e_starter";
    char* argv[] = { program, nullptr };
    QApplication application(argc, argv);
    pl::test::ProgramFolder folder;
    folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
    std::filesystem::copy(
        std::string(PL_SHIPPED_DIR) + "/samples", folder.file("samples"), std::filesystem::copy_options::recursive);
    pl::test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { false };

    pl::ui::TFormPlensMain window(folder.path(), &prompts);
    ASSERT_TRUE(pl::test::showActive(window, true));
    settle();
    auto& base = child<QTabWidget>(window, "pcBase");
    ASSERT_EQ(tabTexts(base), (QStringList { "Home", "Portfolio" }));

    // Help, then the entry's mnemonic, as a user types them.
    QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
    settle();
    auto& help = child<QMenu>(window, "mnuHelp");
    ASSERT_TRUE(help.isVisible());
    QTest::keyClick(&help, Qt::Key_S);
    settle();
    ASSERT_EQ(tabTexts(base), (QStringList { "Home", "Portfolio", "Sample portfolio" }));
    EXPECT_EQ(base.currentIndex(), 2);
    EXPECT_TRUE(window.statusBar()->currentMessage().contains("sample portfolio"));

    // The house's Details page shows its two pictures and its document.
    auto* frame = qobject_cast<pl::ui::TPortfolioFrame*>(base.currentWidget());
    ASSERT_NE(frame, nullptr);
    frame->Calculator().SetCurrentPage(pl::ui::TCalculatorFrame::Details);
    settle();
    // The sample's own page: every portfolio's tab has its Details page.
    auto& pictures = child<QListWidget>(*frame, "PictureList1");
    auto& documents = child<QListView>(*frame, "lvDocuments");
    EXPECT_EQ(pictures.count(), 2);
    ASSERT_NE(documents.model(), nullptr);
    EXPECT_EQ(documents.model()->rowCount(), 1);
    pl::test::screenshot(window, "sample-details", pl::test::TShotName::WithScreenSize);

    // F1 on the page opens the Details section.
    std::vector<int> opened;
    pl::ui::SetHelpOpener([&opened](int context) { opened.push_back(context); });
    pictures.setFocus();
    QTest::keyClick(&pictures, Qt::Key_F1);
    pl::ui::SetHelpOpener({});
    EXPECT_EQ(opened, std::vector<int> { pl::ui::help::Details });

    // The added file, read by the command line: the house's journal holds the cash put in.
    std::string added;
    for (const std::string& name : folder.portfolios()) {
        if (folder.read("data/" + name).find("Sample portfolio") != std::string::npos)
            added = folder.data() + name;
    }
    ASSERT_FALSE(added.empty());
    QProcess cli;
    cli.start(QStringLiteral(PL_CLI_PATH), { "figures", QString::fromStdString(added) });
    ASSERT_TRUE(cli.waitForFinished(30000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const auto figures = pl::test::parseJson(cli.readAllStandardOutput().toStdString());
    ASSERT_TRUE(figures);
    bool cash = false;
    for (const auto& item : (*figures)["properties"][0]["journal"].items)
        cash = cash || (item["ItemType"].text == "821" && item["Amount"].text == "181117.0000");
    EXPECT_TRUE(cash) << "the journal's cash amount";
}

} // namespace
