// The main window's import of bank statements into the active portfolio.
#include "core/manage/property_manager.h"
#include "ui/shell/main_window.h"
#include "ui/views/statement_import_dialog.h"
#include "ui/widgets/pending_edits.h"

#include <QAction>
#include <QMenu>

namespace pl::ui {

void TFormPlensMain::addStatementImport()
{
    // Puts the import at the top of the Tools menu, with a separator between it and the old first
    // entry only when the menu already had entries; the menu is made visible either way.
    auto* import = new QAction(QStringLiteral("Import &Bank Statement..."), mnuTools);
    import->setObjectName(QStringLiteral("actImportStatement"));
    import->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B));
    QAction* first = mnuTools->actions().isEmpty() ? nullptr : mnuTools->actions().constFirst();
    mnuTools->insertAction(first, import);
    if (first)
        mnuTools->insertSeparator(first);
    mnuTools->menuAction()->setVisible(true);
    // Added to the window so that Ctrl+Shift+B works without the menu being open.
    addAction(import);
    connect(import, &QAction::triggered, this, [this] { ImportBankStatement(); });
}

void TFormPlensMain::ImportBankStatement()
{
    (void)CommitPendingEdits(); // a refused value stays marked on its field; the import goes on
    // pcBaseChange sets this pointer from the current tab; it is null on the Home tab.
    TPropertyManager* manager = m_activePropertyManager;
    if (!manager) {
        m_prompts->inform("Import Bank Statement", "Choose the tab of the portfolio to import into first.",
            TUserPrompts::Kind::Information);
        return;
    }
    std::vector<TCalculatorData*> properties;
    // The dialog receives plain pointers; the manager keeps owning the properties.
    for (const auto& property : manager->PropertyList())
        properties.push_back(property.get());
    // The save callback captures the manager, which saves the whole portfolio when the dialog
    // calls it.
    TFormStatementImport dialog(
        properties, m_appFolder, manager->DAO().Filename(), [manager] { return manager->SavePortfolio(); }, *m_prompts,
        *m_files, this);
    dialog.exec();
}

} // namespace pl::ui
