#include "ui/shell/main_actions.h"

#include "qtcommon/help_viewer.h"

namespace pl::ui {

namespace {

const char* const kHelpContext = "helpContext";

} // namespace

TdmMainActions::TdmMainActions(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dmMainActions"));
    using namespace help;
    actNewProperty = add(
        "actNewProperty", "&New Property", QKeySequence(Qt::CTRL | Qt::Key_N), NewProperty, "Create New Property");
    actNewPortfolio = add("actNewPortfolio", "New &Portfolio", QKeySequence(Qt::CTRL | Qt::Key_P), PortfolioOptions);
    add("actCloseActive", "Delete Active", {}, DeleteProperty);
    add("actCloseAll", "Delete All", {}, DeleteProperty);
    actExit = add("actExit", "E&xit", {}, Saving, "Exit");
    add("actNewPropDefaults", "&Defaults", {}, DefaultsCommand);
    add("actNewPropGlobalSettings", "&Global Settings", {}, GlobalSettingsCommand);
    add("actPreferences", "&Preferences", {}, Preferences);
    add("actLoanRepayments", "Loan &Repayments", {}, LoanRepayments);
    add("actWeeklyRent", "&Weekly Rent", {}, WeeklyRent);
    add("actPercentage", "&Percentage", {}, Percentage);
    add("act11Second", "11 Second", {}, ElevenSecond);
    // About shows the program's credits, described with the main window.
    actAbout = add("actAbout", "&About", {}, MainWindow);
    add("actRenameActive", "Rename Active", {}, RenameProperty);
    add("act11SecondMarkII", "Yield", {}, Yield);
    actRollOver
        = add("actRollOver", "&Roll Over Manager", QKeySequence(Qt::CTRL | Qt::Key_R), RollOver, "Rollover Manager");
    actSave = add("actSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), Saving, "Save");
    add("actCalculateAllRepayments", "&Calculate All Repayments", {}, CalculateAllRepayments);
    add("actTaxTime", "&Tax Time...", {}, TaxTime, "The rental schedule of a tax year for your accountant");
    add("actCreateNewPropFrom", "Create New Property From", {}, NewProperty);
    add("actCalculatorPref", "Calculators", {}, TablesEditor);
    add("actTables", "Tax/Duty Tables", {}, TablesDialog);
    add("actExchangeRates", "Exchange Rates", {}, ExchangeRates);
    add("actDeletePortfolio", "Delete", {}, help::PortfolioCommands);
    add("actPortfolioProperties", "&Options", {}, PortfolioOptions);
    add("actCopyToPortfolio", "Copy To", {}, CopyMoveProperty);
    add("actMoveToPortfolio", "Move To", {}, CopyMoveProperty);
    add("actExportProperty", "Export Property", {}, PropertyPackages);
    add("actImportProperty", "Import Property", {}, PropertyPackages);
    add("actPrintPropertyDetails", "Property Details", {}, Reports);
    add("actPrintPropertyDetailsWithGallery", "Property Details With Gallery", {}, Reports);
    add("actPrintPropertyBudget", "Property Budget", {}, Reports);
    add("actPrintPropertyActuals", "Property Actuals", {}, Reports);
    add("actPrintPropertyPerformanceBudget", "Property Performance Budget", {}, Reports);
    add("actPrintPropertyPerformanceActuals", "Property Performance Actuals", {}, Reports);
    add("actPrintPropertyPerformanceAll", "Property Performance All", {}, Reports);
    add("actPrintPortfolioSummary", "Portfolio Summary", {}, Reports);
    add("actTaxBenefit", "Tax Benefit Estimator", {}, TaxBenefit);
    add("actAddSamplePortfolio", "Add the &Sample Portfolio", {}, FirstStart,
        "Adds the example portfolio with its two properties");
    // The usual quit key beside the caption's accelerator.
    actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

QAction* TdmMainActions::add(
    const char* name, const char* caption, const QKeySequence& shortcut, int helpContext, const char* hint)
{
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (hint) {
        action->setToolTip(QString::fromUtf8(hint));
        action->setStatusTip(QString::fromUtf8(hint));
    }
    action->setProperty(kHelpContext, helpContext);
    m_actions.push_back(action);
    m_byName.emplace(action->objectName(), action);
    return action;
}

QAction* TdmMainActions::Action(const QString& name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

int TdmMainActions::HelpContext(const QAction& action)
{
    const QVariant context = action.property(kHelpContext);
    return context.isValid() ? context.toInt() : -1;
}

const std::vector<QString>& TdmMainActions::PortfolioCommands()
{
    static const std::vector<QString> names { "actNewProperty", "actNewPropDefaults", "actImportProperty" };
    return names;
}

const std::vector<QString>& TdmMainActions::PropertyCommands()
{
    static const std::vector<QString> names { "actRollOver", "actNewPropGlobalSettings", "actCalculateAllRepayments",
        "actExportProperty", "actPrintPropertyDetails", "actPrintPropertyDetailsWithGallery", "actPrintPropertyBudget",
        "actPrintPropertyActuals", "actPrintPropertyPerformanceBudget", "actPrintPropertyPerformanceActuals",
        "actPrintPropertyPerformanceAll", "actTaxTime" };
    return names;
}

void TdmMainActions::SetTabAvailability(bool portfolioTab, bool portfolioHasProperties)
{
    for (const QString& name : PortfolioCommands())
        Action(name)->setEnabled(portfolioTab);
    for (const QString& name : PropertyCommands())
        Action(name)->setEnabled(portfolioTab && portfolioHasProperties);
}

} // namespace pl::ui
