// The main window's Calculators menu and the stand-alone calculators it opens.
#include "core/manage/program_session.h"
#include "ui/calculators/loan_repayments_dialog.h"
#include "ui/calculators/rule_calculators.h"
#include "ui/calculators/value_calculators.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/views/view_services.h"

#include <QMenu>
#include <QMenuBar>

namespace pl::ui {

void TFormPlensMain::buildCalculatorsMenu()
{
    TdmMainActions& actions = *m_actions;
    // Every action is looked up by its object name in the main actions, so m_actions must already
    // exist when this runs; the tables commands go first, then the value calculators, then
    // act11Second alone after a second separator.
    QAction* loanRepayments = actions.Action(QStringLiteral("actLoanRepayments"));
    QAction* weeklyRent = actions.Action(QStringLiteral("actWeeklyRent"));
    // The yield entry runs from the action named act11SecondMarkII, while act11Second gets a group
    // of its own at the bottom of the menu.
    QAction* yield = actions.Action(QStringLiteral("act11SecondMarkII"));
    QAction* percentage = actions.Action(QStringLiteral("actPercentage"));
    QAction* elevenSecond = actions.Action(QStringLiteral("act11Second"));

    QMenu* calculators = menuBar()->addMenu(QStringLiteral("&Calculators"));
    calculators->setObjectName(QStringLiteral("mnuCalculators"));
    buildTablesCommands(*calculators);
    calculators->addSeparator();
    calculators->addAction(loanRepayments);
    calculators->addAction(weeklyRent);
    calculators->addAction(yield);
    calculators->addAction(percentage);
    calculators->addSeparator();
    calculators->addAction(elevenSecond);

    // The preference is read at each double-click, so a change counts at once.
    const TKeypadSwitch useKeypad = [this] { return m_session && m_session->Config().UseKeypad(); };
    // Opened from the menu the value calculators stand alone: their result goes nowhere.
    connect(loanRepayments, &QAction::triggered, this, [this, useKeypad] { ShowLoanRepayments(useKeypad, this); });
    // The empty braces pass a default-constructed current value, since there is no figure to start
    // from, and the returned result is dropped.
    connect(weeklyRent, &QAction::triggered, this, [this, useKeypad] { (void)ShowWeeklyRent({}, useKeypad, this); });
    connect(
        percentage, &QAction::triggered, this, [this, useKeypad] { (void)ShowPercentage({}, {}, useKeypad, this); });
    connect(elevenSecond, &QAction::triggered, this, [this, useKeypad] { ShowElevenSecond(useKeypad, this); });
    connect(yield, &QAction::triggered, this, [this, useKeypad] { ShowYield(useKeypad, this); });
}

void TFormPlensMain::buildViewServices()
{
    // Each service callback captures this, so the services work only while the window lives; the
    // session is checked at each call, which lets them run before the session is open.
    m_viewServices = std::make_unique<TViewServices>();
    TViewServices& services = *m_viewServices;
    services.Prompts = m_prompts;
    services.Files = m_files;
    services.UseKeypad = [this] { return m_session && m_session->Config().UseKeypad(); };
    // Without a session a default TFigureOptions is returned; with one, the two preferences are
    // read at each call, so a change in the preferences counts at once.
    services.FigureOptions = [this] {
        TFigureOptions options;
        if (m_session) {
            options.UseEquityCashOnCash = m_session->Config().UseEquityCashOnCash();
            options.DMMExperience = m_session->Config().DMMExperience();
        }
        return options;
    };
    // Opened from a figure the calculators hand their result back to it.
    services.WeeklyRent = [this](Currency current) { return ShowWeeklyRent(current, m_viewServices->UseKeypad, this); };
    services.Percentage = [this](Currency current, Currency base) {
        return ShowPercentage(current, base, m_viewServices->UseKeypad, this);
    };
    addTablesServices(services);
    addDetailsServices(services);
}

} // namespace pl::ui
