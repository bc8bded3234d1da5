// The commands on the current portfolio's properties: export and import of property
// packages and recalculating every repayment.
#include "core/manage/budget_changes.h"
#include "core/manage/program_session.h"
#include "core/manage/property_package.h"
#include "qtcommon/qt_text.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/views/portfolio_frame.h"

#include <QComboBox>
#include <QStatusBar>
#include <QTabWidget>

namespace pl::ui {

namespace {

// The chooser of a property package, titled caption.
TFileRequest packageRequest(const QString& caption)
{
    TFileRequest request;
    request.Caption = caption;
    // Export and import share this request, so both choosers offer only .plp files.
    request.Filter = QStringLiteral("Proplens Property (*.plp)");
    request.Kind = QStringLiteral("package");
    request.Native = true;
    return request;
}
// How long a command's message stays in the status bar, in milliseconds.
constexpr int kStatusMessageTime = 15000;

} // namespace

void TFormPlensMain::ExportProperty()
{
    // Works on the property shown in the active portfolio tab; on the Home tab, or when the tab
    // shows no property, nothing happens.
    TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex());
    const TCalculatorData* property = tab ? tab->CurrentProperty() : nullptr;
    if (!property)
        return;
    // The save chooser asks before it overwrites a file.
    const QString target = m_files->save(this, packageRequest(QStringLiteral("Export Property")));
    // An empty name means the chooser was cancelled, and nothing is written.
    if (target.isEmpty())
        return;
    // The status message shows the path that ExportPropertyPackage returns, not the name typed in
    // the chooser.
    const Result<std::filesystem::path> exported = ExportPropertyPackage(m_appFolder, *property, fromQt(target));
    if (!exported) {
        m_prompts->inform("Error", exported.error(), TUserPrompts::Kind::Error);
        return;
    }
    statusBar()->showMessage(
        QStringLiteral("Exported '%1' to %2").arg(toQt(property->Title()), toQt(exported.value().string())),
        kStatusMessageTime);
}

void TFormPlensMain::ImportProperty()
{
    // m_activePropertyManager is null on the Home tab, so the import needs a portfolio tab.
    TPropertyManager* manager = m_activePropertyManager;
    if (!manager)
        return;
    const QString package = m_files->open(this, packageRequest(QStringLiteral("Import Property")));
    if (package.isEmpty())
        return;
    // The package module makes the property through this callback, so the new property is added by
    // the active portfolio's manager.
    const Result<TCalculatorData*> imported = ImportPropertyPackage(m_appFolder, fromQt(package),
        [manager](const TCalculatorData& packaged) { return manager->NewProperty(&packaged); });
    if (!imported) {
        m_prompts->inform("Error", imported.error(), TUserPrompts::Kind::Error);
        return;
    }
    // The new property is found by its ID and selected; pcBaseChange then runs as after a tab
    // change, so the rest of the window follows.
    if (TPortfolioFrame* tab = portfolioFrame(pcBase->currentIndex()))
        tab->SetCurrentIndex(manager->IndexOfProperty(imported.value()->ID()));
    pcBaseChange();
}

void TFormPlensMain::CalculateAllRepayments()
{
    TPropertyManager* manager = m_activePropertyManager;
    if (!manager)
        return;
    if (!m_prompts->confirm("Confirm", "Are you sure you wan't to recalculate all loan and equity repayments?",
            TUserPrompts::Kind::Question, true))
        return;
    // The selector's items are All, Evaluating, Own and Sold in that order, and the index is cast
    // to TPropertyType; -1, no selection, counts as ptAll.
    const int shown = cbPropertyTypeDisplay->currentIndex();
    const int recalculated
        = pl::CalculateAllRepayments(*manager, shown < 0 ? ptAll : static_cast<TPropertyType>(shown));
    // For example 3 gives "Recalculated the repayments of 3 properties."; only 1 takes the
    // singular.
    statusBar()->showMessage(recalculated == 1
            ? QStringLiteral("Recalculated the repayments of 1 property.")
            : QStringLiteral("Recalculated the repayments of %1 properties.").arg(recalculated),
        kStatusMessageTime);
}

} // namespace pl::ui
