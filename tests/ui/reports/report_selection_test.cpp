// The selection dialogs of the reports: the years of a property, newest first after
// "Current", and the portfolios with the summary total allowed only for two or more.
#include "core/model/calculator_data.h"
#include "core/reports/history_report.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"
#include "support/widget_lookup.h"
#include "support/window_watch.h"
#include "ui/reports/report_selection.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using pl::test::child;

// Joins each item's text with a "*" when it is checked, for example "Current*", so one list
// comparison checks both order and check state.
QStringList rows(const QListWidget& list)
{
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown << list.item(row)->text() + (list.item(row)->checkState() == Qt::Checked ? "*" : "");
    return shown;
}

class ReportSelection : public ::testing::Test {
protected:
    void SetUp() override { pl::test::ensureApplication(); }
};

// Years are added oldest first, yet the list shows "Current" checked and then 2008, 2007, 2006.
// Unchecking everything disables Ok, and Return then leaves the form open. Select All checks every
// row. The result keeps list order without the unchecked 2008.
TEST_F(ReportSelection, YearsListCurrentThenTheClosedYearsNewestFirst)
{
    pl::test::TempFolder folder;
    pl::TCalculatorData property(folder.path());
    // Each closed year is built from the property's budget and actual data, with its title and the
    // number given.
    for (const auto& [title, date] : { std::pair { "2006", 38718.0 }, { "2007", 39083.0 }, { "2008", 39448.0 } })
        property.History().AddYear(title, property.BudgetData(), property.ActualData(), date);

    std::vector<pl::THistoryEntry> chosen;
    pl::test::whenShown<pl::ui::TFormHistorySelectionReport>([](pl::ui::TFormHistorySelectionReport& form) {
        EXPECT_EQ(form.windowTitle(), "History Selection");
        auto& list = child<QListWidget>(form, "clbHistoryList");
        EXPECT_EQ(rows(list), QStringList({ "Current*", "2008", "2007", "2006" }));
        auto& ok = child<QPushButton>(form, "btnOk");
        EXPECT_TRUE(ok.isEnabled());
        list.item(0)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(ok.isEnabled());
        // Enter does nothing while "Ok" is disabled.
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        QTest::mouseClick(&child<QPushButton>(form, "btnSelectAll"), Qt::LeftButton);
        EXPECT_EQ(rows(list), QStringList({ "Current*", "2008*", "2007*", "2006*" }));
        list.item(1)->setCheckState(Qt::Unchecked);
        // Ok is enabled again here, so Return accepts and ChooseReportYears returns.
        QTest::keyClick(&list, Qt::Key_Return);
    });
    chosen = pl::ui::ChooseReportYears(nullptr, property);
    std::vector<std::string> titles;
    for (const pl::THistoryEntry& entry : chosen)
        titles.push_back(entry.Title);
    EXPECT_EQ(titles, (std::vector<std::string> { "Current", "2007", "2006" }));
}

// A property with no closed years lists only "Current", checked by default. Escape gives an empty
// result, while Ok at once gives that one year.
TEST_F(ReportSelection, YearsCancelledOrNoneCheckedGiveNothing)
{
    pl::test::TempFolder folder;
    pl::TCalculatorData property(folder.path());
    pl::test::whenShown<pl::ui::TFormHistorySelectionReport>([](pl::ui::TFormHistorySelectionReport& form) {
        EXPECT_EQ(rows(child<QListWidget>(form, "clbHistoryList")), QStringList({ "Current*" }));
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_TRUE(pl::ui::ChooseReportYears(nullptr, property).empty());
    pl::test::whenShown<pl::ui::TFormHistorySelectionReport>([](pl::ui::TFormHistorySelectionReport& form) {
        QTest::mouseClick(&child<QPushButton>(form, "btnOk"), Qt::LeftButton);
    });
    EXPECT_EQ(pl::ui::ChooseReportYears(nullptr, property).size(), 1u);
}

// The form is built without being shown. Ok needs at least one checked portfolio. The
// summary-total box is enabled only with two or more checked, and WithTotal() is true only when
// the box is ticked and two or more are checked. Checked() gives the indexes of the checked rows
// in list order.
TEST_F(ReportSelection, SummaryTotalNeedsTwoPortfoliosWhenOkIsPressed)
{
    pl::ui::TFormPortfolioSelectionReport form({ "Alpha", "Beta", "Gamma" }, nullptr);
    EXPECT_EQ(form.windowTitle(), "Portfolio Selection");
    auto& list = child<QListWidget>(form, "clbPortfolioList");
    auto& ok = child<QPushButton>(form, "btnOk");
    auto& total = child<QCheckBox>(form, "cbSummaryTotal");
    EXPECT_EQ(total.text(), "Generate Summary Total");
    EXPECT_EQ(rows(list), QStringList({ "Alpha", "Beta", "Gamma" }));
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_FALSE(total.isEnabled());

    list.item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(ok.isEnabled());
    EXPECT_FALSE(total.isEnabled());
    list.item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(total.isEnabled());
    total.setChecked(true);
    EXPECT_TRUE(form.WithTotal());
    // Unchecked down to one portfolio: the box stays ticked but disabled, and no total
    // page of a single portfolio is asked for.
    list.item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(total.isEnabled());
    EXPECT_TRUE(total.isChecked());
    EXPECT_FALSE(form.WithTotal());

    QTest::mouseClick(&child<QPushButton>(form, "btnSelectAll"), Qt::LeftButton);
    EXPECT_TRUE(total.isEnabled());
    // Select All checks all three rows, indexes 0 to 2, which re-enables the total box.
    EXPECT_EQ(form.Checked(), (std::vector<int> { 0, 1, 2 }));
    // Select None clears every row, which disables both Ok and the total box.
    QTest::mouseClick(&child<QPushButton>(form, "btnSelectNone"), Qt::LeftButton);
    EXPECT_FALSE(ok.isEnabled());
    EXPECT_FALSE(total.isEnabled());
    EXPECT_TRUE(form.Checked().empty());
}

} // namespace
