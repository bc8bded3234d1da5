// What is typed and not yet left is saved by every path that saves or closes: Ctrl+S,
// autosave, Ctrl+Q, the window's close button and File > Exit, in a real window on an X
// display. The saved file is checked through proplens-cli and as the next start reads it.
#include "support/main_window_fixture.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/budget_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "../cli/json_value.h"
#include "cli_json.h"

namespace {

using pl::test::child;
using pl::test::clickTab;
using pl::ui::TFigureEdit;
using pl::ui::TFormPlensMain;

// The journal amount Copy Budget to Actual makes of a budget line: what the file holds.
std::string savedAmount(const pl::test::ProgramFolder& folder, const char* type)
{
    const QString file = QString::fromStdString(folder.data() + folder.portfolios().front());
    const auto copy = pl::test::cliJson({ "copy-budget", file, "P000" });
    if (!copy)
        return "unreadable";
    for (const pl::test::TJson& item : (*copy)["items"].items)
        if (item["type"].text == type)
            return item["amount"].text;
    return "missing";
}

// A program folder with one portfolio of one property, and the main window on it.
class PendingEdits : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication("test_e2e_pending_edits");
        MainWindowTest::SetUp();
        folder.writePortfolio("20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn } });
    }

    void openWith(std::initializer_list<std::pair<const char*, const char*>> options)
    {
        folder.writeOptions(options);
        ASSERT_NO_FATAL_FAILURE(open(true));
        clickTab(*base().tabBar(), 1);
        frame = &portfolioFrame(1);
        clickTab(*child<QTabWidget>(*frame, "pcCalculator").tabBar(), 1);
    }

    // Clicks into the Budget page's field and types text without leaving it.
    TFigureEdit& typeWithoutLeaving(const char* name, const QString& text)
    {
        auto& field = child<TFigureEdit>(frame->Calculator().BudgetPage(), name);
        pl::test::clickAndType(field, text);
        EXPECT_TRUE(field.hasFocus());
        return field;
    }

    // Closes the window by route and waits until it is gone.
    void closeBy(const std::function<void()>& route)
    {
        route();
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible()) << "the window did not close";
        window.reset();
    }

    pl::ui::TPortfolioFrame* frame = nullptr;
};

TEST_F(PendingEdits, CtrlSSavesTheFigureAndTheNameStillBeingTyped)
{
    openWith({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    TFigureEdit& depreciation = typeWithoutLeaving("editOngoingCostsDepreciation", "5000");
    QTest::keyClick(&depreciation, Qt::Key_S, Qt::ControlModifier);
    // What a kill -9 now would leave: the file as written.
    EXPECT_EQ(savedAmount(folder, "912"), "5000.0000");
    EXPECT_TRUE(depreciation.hasFocus());

    // The Details page's purchasing entity, typed and not left.
    clickTab(*child<QTabWidget>(*frame, "pcCalculator").tabBar(), 0);
    auto& entity = child<QLineEdit>(*frame, "editPurchasingEntity");
    QTest::mouseClick(&entity, Qt::LeftButton, {}, entity.rect().center());
    QTest::keyClicks(&entity, QStringLiteral("Harbour Holdings Pty Ltd"));
    QTest::keyClick(&entity, Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(folder.read("data/20200101000000.xml").find("Harbour Holdings Pty Ltd"), std::string::npos);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.transcript().front();
    window.reset();
}

TEST_F(PendingEdits, AutosaveSavesWhatIsBeingTyped)
{
    openWith({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "Autosave", "400" } });
    typeWithoutLeaving("editOngoingCostsDepreciation", "4321");
    EXPECT_TRUE(QTest::qWaitFor([&] { return savedAmount(folder, "912") == "4321.0000"; }, 5000));
    window.reset();
}

TEST_F(PendingEdits, EveryWayOfClosingSavesWhatIsBeingTyped)
{
    // Ctrl+Q, answered Yes: the question takes the focus from the field first.
    openWith({ { "DPIWarn", "0" }, { "ConfirmExit", "1" } });
    prompts.confirmAnswers = { true };
    TFigureEdit& rent = typeWithoutLeaving("editRentWeeklyRent", "610");
    closeBy([&] { QTest::keyClick(&rent, Qt::Key_Q, Qt::ControlModifier); });
    EXPECT_EQ(savedAmount(folder, "321"), std::to_string(610 * 52) + ".0000");

    // The window's close button.
    openWith({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    typeWithoutLeaving("editOngoingCostsDepreciation", "1234");
    closeBy([&] { window->close(); });
    EXPECT_EQ(savedAmount(folder, "912"), "1234.0000");

    // File > Exit, by its mnemonics.
    openWith({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    TFigureEdit& depreciation = typeWithoutLeaving("editOngoingCostsDepreciation", "777");
    closeBy([&] {
        QTest::keyClick(&depreciation, Qt::Key_F, Qt::AltModifier);
        QTest::qWait(50);
        QMenu* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(file, nullptr) << "Alt+F opened no menu";
        QTest::keyClick(file, Qt::Key_X);
        QTest::qWait(50);
    });
    EXPECT_EQ(savedAmount(folder, "912"), "777.0000");
}

TEST_F(PendingEdits, ARefusedValueIsNamedAndNotSavedTheRestIs)
{
    openWith({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
    typeWithoutLeaving("editOngoingCostsDepreciation", "900");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TFigureEdit& rent = typeWithoutLeaving("editRentWeeklyRent", "abc");
    QTest::keyClick(&rent, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(prompts.shown.size(), 1U);
    EXPECT_NE(prompts.shown[0].text.find("\"abc\" is not a number"), std::string::npos) << prompts.shown[0].text;
    EXPECT_EQ(savedAmount(folder, "912"), "900.0000");
    EXPECT_EQ(rent.text(), "abc");
    EXPECT_TRUE(rent.property("refused").toBool());

    // Closing asks, and No keeps the window and the typed text.
    prompts.confirmAnswers = { false };
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(rent.text(), "abc");
    window.reset();
}

} // namespace
