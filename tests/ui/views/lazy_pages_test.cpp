// The property workspace builds a page the first time it shows: a program with several
// portfolios starts without building pages nobody looked at, and a page built late
// shows the property bound to the frame and follows its changes like the others.
#include "core/manage/portfolio.h"
#include "core/model/calculator_data.h"
#include "support/main_window_fixture.h"
#include "support/typing.h"
#include "support/widget_lookup.h"
#include "ui/views/budget_frame.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/field_panel.h"
#include "ui/views/portfolio_frame.h"
#include "ui/widgets/figure_edit.h"
#include "ui/widgets/number_locale.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using pl::test::child;
using pl::ui::TCalculatorFrame;
using pl::ui::TFigureEdit;
using pl::operator""_cur;

class LazyPages : public pl::test::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" }, { "ShowCents", "1" } });
        folder.writePortfolio(
            "20200101000000.xml", "Houses", { { "Unit 4", pl::ptOwn }, { "Villa", pl::ptEvaluating } });
        folder.writePortfolio("20200101000001.xml", "Flats", { { "Flat 1", pl::ptOwn } });
        ASSERT_NO_FATAL_FAILURE(open());
    }

    TCalculatorFrame& calculator(int portfolio) const { return portfolioFrame(portfolio).Calculator(); }
    pl::TCalculatorData& property(int portfolio, size_t index) const
    {
        return *portfolioFrame(portfolio).Portfolio().PropertyManager().PropertyList().at(index);
    }
    // The pages of a portfolio's workspace that were built, as a string of 0s and 1s in
    // page order (Details, Budget, Actual, History, Projection).
    std::string built(int portfolio) const
    {
        std::string pages;
        for (int page = TCalculatorFrame::Details; page <= TCalculatorFrame::Projection; ++page)
            pages += calculator(portfolio).PageBuilt(page) ? '1' : '0';
        return pages;
    }
    // The field of that name on the page shown in the portfolio's workspace.
    TFigureEdit& shownField(int portfolio, const char* name) const
    {
        const auto& pages = child<QTabWidget>(calculator(portfolio), "pcCalculator");
        return child<TFigureEdit>(*qobject_cast<QScrollArea*>(pages.currentWidget())->widget(), name);
    }
};

TEST_F(LazyPages, PagesAreBuiltWhenFirstShownAndShowTheBoundProperty)
{
    // The start shows the Home tab: no workspace built a page.
    EXPECT_EQ(built(1), "00000");
    EXPECT_EQ(built(2), "00000");

    // A portfolio brought to the front builds the page in front, and only that one.
    base().setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(built(1), "10000");
    EXPECT_EQ(built(2), "00000");

    // A page chosen later is built for the property shown then, with its figures.
    property(1, 1).BudgetData().Rent().SetWeeklyRent(615_cur);
    portfolioFrame(1).SetCurrentIndex(1);
    // As a click on the page's tab chooses it.
    child<QTabWidget>(calculator(1), "pcCalculator").setCurrentIndex(TCalculatorFrame::Budget);
    QApplication::processEvents();
    EXPECT_EQ(built(1), "11000");
    EXPECT_EQ(shownField(1, "editRentWeeklyRent").text(), pl::ui::ScreenMoney(615_cur, "$"));

    // Every portfolio shows the same page: the other one builds it when it shows.
    EXPECT_EQ(calculator(2).CurrentPage(), TCalculatorFrame::Budget);
    EXPECT_EQ(built(2), "00000");
    base().setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(built(2), "01000");

    // A page built late follows the property's changes like the pages built before it,
    // and a change with pages not built yet reaches the ones that are.
    base().setCurrentIndex(1);
    pl::test::typeAndLeave(shownField(1, "editRentWeeklyRent"), "640", pl::test::TClearFirst::OnlyToEmpty);
    EXPECT_EQ(property(1, 1).BudgetData().Rent().WeeklyRent(), 640_cur);
    calculator(1).SetCurrentPage(TCalculatorFrame::Actual);
    QApplication::processEvents();
    EXPECT_EQ(built(1), "11100");
    // Asked for by the program, a page is built whether or not it shows.
    (void)calculator(2).ActualPage();
    EXPECT_EQ(built(2), "01100");
}

TEST_F(LazyPages, APageBuiltLateIsMeasuredInThePageFont)
{
    // The window's font grows with a large screen; a page has a smaller one. A page
    // measured in the window's font as it was placed kept that measure after taking its
    // own (a combo box keeps the first minimum size it measured), so it asked for more
    // room than it needs and scrolled both ways on a screen it fits.
    QFont larger = window->font();
    larger.setPointSizeF(larger.pointSizeF() * 1.4);
    window->setFont(larger);
    base().setCurrentIndex(1);
    calculator(1).SetCurrentPage(TCalculatorFrame::Budget);
    QApplication::processEvents();
    QWidget& page = calculator(1).BudgetPage();
    EXPECT_EQ(page.font().pointSizeF(), pl::ui::PageFont(*window).pointSizeF());
    const QList<QComboBox*> combos = page.findChildren<QComboBox*>();
    ASSERT_FALSE(combos.isEmpty());
    for (const QComboBox* combo : combos) {
        EXPECT_LE(combo->minimumSizeHint().width(), combo->sizeHint().width()) << combo->objectName().toStdString();
        EXPECT_LE(combo->minimumSizeHint().height(), combo->sizeHint().height()) << combo->objectName().toStdString();
    }
}

} // namespace
