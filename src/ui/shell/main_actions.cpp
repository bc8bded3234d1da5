#include "ui/shell/main_actions.h"

namespace pl::ui {

namespace {

const char* const kHelpContext = "helpContext";

} // namespace

TdmMainActions::TdmMainActions(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("dmMainActions"));
    actNewProperty
        = add("actNewProperty", "&New Property", QKeySequence(Qt::CTRL | Qt::Key_N), 280, "Create New Property");
    actNewPortfolio = add("actNewPortfolio", "New &Portfolio", QKeySequence(Qt::CTRL | Qt::Key_P));
    add("actCloseActive", "Delete Active", {}, 300);
    add("actCloseAll", "Delete All", {}, 300);
    actExit = add("actExit", "E&xit", {}, -1, "Exit");
    add("actNewPropDefaults", "&Defaults", {}, 340);
    add("actNewPropGlobalSettings", "&Global Settings", {}, 350);
    add("actPreferences", "&Preferences", {}, 50);
    add("actLoanRepayments", "Loan &Repayments", {}, 190);
    add("actWeeklyRent", "&Weekly Rent", {}, 200);
    add("actPercentage", "&Percentage", {}, 210);
    add("act11Second", "11 Second", {}, 220);
    actAbout = add("actAbout", "&About", {}, 230);
    add("actRenameActive", "Rename Active", {}, 310);
    add("act11SecondMarkII", "Yield", {}, 230);
    actRollOver = add("actRollOver", "&Roll Over Manager", QKeySequence(Qt::CTRL | Qt::Key_R), 240, "Rollover Manager");
    actSave = add("actSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S), -1, "Save");
    add("actCalculateAllRepayments", "&Calculate All Repayments");
    add("actTaxTime", "&Tax Time...", {}, -1, "The rental schedule of a tax year for your accountant");
    add("actCreateNewPropFrom", "Create New Property From", {}, 280);
    add("actCalculatorPref", "Calculators");
    add("actTables", "Tax/Duty Tables");
    add("actExchangeRates", "Exchange Rates");
    add("actDeletePortfolio", "Delete");
    add("actPortfolioProperties", "&Options");
    add("actCopyToPortfolio", "Copy To");
    add("actMoveToPortfolio", "Move To");
    add("actExportProperty", "Export Property");
    add("actImportProperty", "Import Property");
    add("actPrintPropertyDetails", "Property Details");
    add("actPrintPropertyDetailsWithGallery", "Property Details With Gallery");
    add("actPrintPropertyBudget", "Property Budget");
    add("actPrintPropertyActuals", "Property Actuals");
    add("actPrintPropertyPerformanceBudget", "Property Performance Budget");
    add("actPrintPropertyPerformanceActuals", "Property Performance Actuals");
    add("actPrintPropertyPerformanceAll", "Property Performance All");
    add("actPrintPortfolioSummary", "Portfolio Summary");
    add("actTaxBenefit", "Tax Benefit Estimator");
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
