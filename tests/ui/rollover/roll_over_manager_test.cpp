// The Rollover Manager on a portfolio of its own, answered by scripted prompts.
#include "core/manage/portfolio.h"
#include "core/manage/roll_over.h"
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/widget_lookup.h"
#include "ui/rollover/roll_over_manager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::ui::TFormRollOverManager;

// Builds a date from its parts. The date starts at 0, whatever tryEncodeDate writes is returned,
// and the call's success flag is ignored.
pl::TDate day(int year, int month, int dayOfMonth)
{
    pl::TDate date = 0;
    pl::tryEncodeDate(year, month, dayOfMonth, date);
    return date;
}

// Each test gets its own program folder holding a portfolio "Houses" with three properties, one
// each of Own, Evaluating and Sold. The tests index them in that written order through
// properties().
class RollOverManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.writePortfolio("20200101000000.xml", "Houses",
            { { "Own", pl::ptOwn }, { "Evaluating", pl::ptEvaluating }, { "Sold", pl::ptSold } });
        portfolio = std::make_unique<pl::TPortfolio>(folder.store("20200101000000.xml"), prompts);
        // With the financial year starting in month 7 and the default today of 15 March 2008, the
        // current year is the one that began on 1 July 2007. The dialog therefore opens on 2007.
        portfolio->Header().FinYearStart = 7;
        // Gives every property a weekly rent of 400, so a later check can tell which properties
        // had their budget cleared by a rollover and which kept it.
        for (const auto& property : properties())
            property->BudgetData().Rent().SetWeeklyRent(pl::Currency::fromUnits(400));
    }

    // Returns the manager's live list, so properties deleted or rolled over later show through the
    // same reference.
    const pl::TPropertyManager::TPropertyList& properties() { return portfolio->PropertyManager().PropertyList(); }

    // Builds the dialog over the fixture's portfolio and prompts. The injected today keeps the
    // current financial year fixed whatever the real clock says.
    std::unique_ptr<TFormRollOverManager> open(pl::TPropertyType filter, pl::TDate today = day(2008, 3, 15))
    {
        return std::make_unique<TFormRollOverManager>(*portfolio, filter, prompts, today);
    }

    // Appends "*" to each ticked row's text, so one comparison checks both the order of the rows
    // and their tick states.
    static QStringList listed(const QListWidget& list)
    {
        QStringList out;
        for (int row = 0; row < list.count(); ++row)
            out << list.item(row)->text() + (list.item(row)->checkState() == Qt::Checked ? "*" : "");
        return out;
    }

    // Reads only the first column of each top-level row, which is where the history year labels
    // appear.
    static QStringList years(const QTreeWidget& tree)
    {
        QStringList out;
        for (int row = 0; row < tree.topLevelItemCount(); ++row)
            out << tree.topLevelItem(row)->text(0);
        return out;
    }

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
    // Declared last, so it is destroyed before the prompts and the folder it was built from.
    std::unique_ptr<pl::TPortfolio> portfolio;
};

TEST_F(RollOverManager, OpensOnTheCurrentFinancialYearAndTheMainWindowsFilter)
{
    auto dialog = open(pl::ptOwn);
    EXPECT_EQ(dialog->windowTitle(), "Rollover Manager");
    EXPECT_EQ(child<QLabel>(*dialog, "lblFinancialYearTitle").text(), "Rollover for financial year starting");
    EXPECT_EQ(child<QLabel>(*dialog, "lblFinancialYear").text(),
        QLocale::system().toString(QDate(2007, 7, 1), QStringLiteral("dd/MMMM")));
    EXPECT_EQ(child<QSpinBox>(*dialog, "seYear").value(), 2007);
    EXPECT_EQ(child<QSpinBox>(*dialog, "seYear").minimum(), 1900);
    EXPECT_EQ(child<QSpinBox>(*dialog, "seYear").maximum(), 2100);
    auto& list = child<QListWidget>(*dialog, "clbRollOverProperties");
    EXPECT_EQ(listed(list), QStringList { "Own" });
    EXPECT_TRUE(child<QPushButton>(*dialog, "btnRollOver").isEnabled());
    // Index 0 of the display filter widens the list from the Own filter the dialog was opened with
    // to all three types.
    child<QComboBox>(*dialog, "cbPropertyTypeDisplay").setCurrentIndex(0);
    EXPECT_EQ(listed(list), (QStringList { "Own", "Evaluating", "Sold" }));

    // A year from January: 1 January 2008 is in 2008.
    portfolio->Header().FinYearStart = 1;
    // A new dialog is opened after the header change. The temporary dialog lives only until the
    // end of the statement.
    EXPECT_EQ(child<QSpinBox>(*open(pl::ptAll, day(2008, 1, 1)), "seYear").value(), 2008);
    // Nothing to show, nothing to roll over.
    portfolio->PropertyManager().DeleteAllProperties(false);
    EXPECT_FALSE(child<QPushButton>(*open(pl::ptAll), "btnRollOver").isEnabled());
}

TEST_F(RollOverManager, RolledPropertiesAreUntickedAndASecondRunAsksFirst)
{
    auto dialog = open(pl::ptAll);
    auto& list = child<QListWidget>(*dialog, "clbRollOverProperties");
    auto& history = child<QTreeWidget>(*dialog, "lbRollOverDetails");
    // Rows 0 and 1 are Own and Evaluating. Sold stays unticked, so it is the control case.
    list.item(0)->setCheckState(Qt::Checked);
    list.item(1)->setCheckState(Qt::Checked);
    child<QCheckBox>(*dialog, "cbClearBudget").setChecked(true);
    child<QCheckBox>(*dialog, "cbClearActuals").setChecked(true);
    child<QPushButton>(*dialog, "btnRollOver").click();
    // No row carries "*", because ticks are cleared once their properties have been rolled over.
    EXPECT_EQ(listed(list), (QStringList { "Own", "Evaluating", "Sold" }));
    // Without a row chosen first, the list beside shows the first property rolled over,
    // and a line says what was done.
    EXPECT_EQ(years(history), QStringList { "2007-2008" });
    EXPECT_EQ(child<QLabel>(*dialog, "lblRollOverResult").text(), "Closed 2007-2008 for 'Own' and 'Evaluating'.");
    EXPECT_EQ(history.headerItem()->text(0), "Rollover detail");
    // The cleared budget leaves Own's rent at an empty Currency. Unticked Sold keeps its 400.
    EXPECT_EQ(properties()[0]->BudgetData().Rent().WeeklyRent(), pl::Currency());
    EXPECT_EQ(properties()[2]->BudgetData().Rent().WeeklyRent(), pl::Currency::fromUnits(400));

    // Ticked again: the year is there, and No keeps the snapshot of the full figures.
    list.item(0)->setCheckState(Qt::Checked);
    // The single scripted No answers the question about replacing the existing year.
    prompts.confirmAnswers = { false };
    child<QPushButton>(*dialog, "btnRollOver").click();
    ASSERT_EQ(prompts.texts(),
        std::vector<std::string> { "History year '2007-2008' already exists for 1 property.\r\rReplace it?" });
    // The property whose replacement was refused stays ticked.
    EXPECT_EQ(listed(list), (QStringList { "Own*", "Evaluating", "Sold" }));
    const auto& kept = properties()[0]->History().HistoryYears();
    ASSERT_EQ(kept.size(), 1u);
    // The kept history year still holds the rent of 400 from before the first rollover cleared the
    // budget.
    EXPECT_EQ(kept[0]->BudgetData().Rent().WeeklyRent(), pl::Currency::fromUnits(400));
}

TEST_F(RollOverManager, TheDeleteKeyRemovesTheSelectedYearAfterAsking)
{
    pl::TCalculatorData& own = *properties()[0];
    (void)pl::RollOverProperty(own, "2005-2006", pl::RollOverPeriod(7, 2005).Date, false, false);
    (void)pl::RollOverProperty(own, "2006-2007", pl::RollOverPeriod(7, 2006).Date, false, false);
    auto dialog = open(pl::ptAll);
    // Choosing the first row, Own, makes the history tree show that property's two years.
    child<QListWidget>(*dialog, "clbRollOverProperties").setCurrentRow(0);
    auto& history = child<QTreeWidget>(*dialog, "lbRollOverDetails");
    ASSERT_EQ(years(history), (QStringList { "2005-2006", "2006-2007" }));
    history.setCurrentItem(history.topLevelItem(1));

    // The first Delete is answered No and changes nothing. The second is answered Yes and removes
    // the year from both the tree and the property.
    prompts.confirmAnswers = { false, true };
    QTest::keyClick(&history, Qt::Key_Delete);
    EXPECT_EQ(years(history).size(), 2);
    QTest::keyClick(&history, Qt::Key_Delete);
    EXPECT_EQ(years(history), QStringList { "2005-2006" });
    EXPECT_EQ(own.History().HistoryYears().size(), 1u);
    EXPECT_EQ(prompts.texts().back(), "Are you sure you wan't to delete history '2006-2007' ?");
}

TEST_F(RollOverManager, EnterAndEscapeClose)
{
    for (const Qt::Key key : { Qt::Key_Return, Qt::Key_Escape }) {
        auto dialog = open(pl::ptAll);
        // The dialog is shown first, so that isVisible after the key press really reports the
        // key's effect.
        dialog->show();
        QTest::keyClick(dialog.get(), key);
        EXPECT_EQ(dialog->result(), 1);
        EXPECT_FALSE(dialog->isVisible());
    }
}

} // namespace
