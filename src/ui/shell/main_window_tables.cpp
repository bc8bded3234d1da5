// The commands of the tax and duty tables: the tables dialog, the tables editor and
// the tax benefit estimator.
#include "core/manage/program_session.h"
#include "core/store/tax_settings_dao.h"
#include "ui/shell/main_actions.h"
#include "ui/shell/main_window.h"
#include "ui/tables/tables_dialog.h"
#include "ui/tables/tables_editor.h"
#include "ui/tables/tax_benefit_dialog.h"
#include "ui/views/view_services.h"
#include "ui/widgets/pending_edits.h"

#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace pl::ui {

void TFormPlensMain::buildTablesCommands(QMenu& calculators)
{
    TdmMainActions& actions = *m_actions;
    QAction* tables = actions.Action(QStringLiteral("actTables"));
    QAction* taxBenefit = actions.Action(QStringLiteral("actTaxBenefit"));
    QAction* editor = actions.Action(QStringLiteral("actCalculatorPref"));
    calculators.addAction(tables);
    calculators.addAction(taxBenefit);
    // The editor is the Options menu's "Calculators".
    if (auto* options = menuBar()->findChild<QMenu*>(QStringLiteral("mnuOptions")))
        options->addAction(editor);

    const TKeypadSwitch useKeypad = [this] { return m_session && m_session->Config().UseKeypad(); };
    // Stand-alone, the tables dialog remembers no table and its duty goes nowhere.
    connect(tables, &QAction::triggered, this, [this, useKeypad] {
        (void)ShowTablesDialog(this, m_session->Tables(), nullptr, TTableKind::StandAlone, Currency(), useKeypad);
    });
    connect(editor, &QAction::triggered, this,
        [this, useKeypad] { ShowTablesEditor(this, m_session->Tables(), *m_prompts, useKeypad); });
    // From the menu the estimator shares its benefit out over chosen portfolios; its
    // own result goes nowhere.
    connect(taxBenefit, &QAction::triggered, this, [this, useKeypad] {
        // Its Commit writes the properties' benefit: what is typed there goes in first.
        (void)CommitPendingEdits();
        const TTaxBenefitContext context { m_session->Tables(), m_session->Config(), *m_prompts, useKeypad,
            &m_session->Portfolios(), &m_session->Currencies() };
        (void)ShowTaxBenefitEstimator(this, context, Currency());
    });
}

void TFormPlensMain::addTablesServices(TViewServices& services)
{
    // A duty button of the budget looks its duty up in the tables, starting on the
    // table the active portfolio remembers for that duty; Cancel, no amount or no
    // table keep the current value.
    services.DutyTable = [this](int kind, Currency current, Currency amount) {
        TPortfolioHeader* header = m_activePropertyManager ? &m_activePropertyManager->Header() : nullptr;
        return ShowTablesDialog(
            this, m_session->Tables(), header, static_cast<TTableKind>(kind), amount, m_viewServices->UseKeypad)
            .value_or(current);
    };
    // The Tax Benefit field's estimator works on the property alone; the weekly
    // benefit it returns goes into the budget.
    services.TaxBenefit = [this](Currency current, Currency deductible) {
        const TTaxBenefitContext context { m_session->Tables(), m_session->Config(), *m_prompts,
            m_viewServices->UseKeypad };
        return ShowTaxBenefitEstimator(this, context, deductible).value_or(current);
    };
    // A sale is taxed by the program folder's tax settings (the shipped
    // ones without the file); settings that cannot be read leave the tax unknown, with
    // the reason on the page or in the dialog.
    services.SaleTax = [this] {
        TProjectionTaxContext tax;
        tax.OtherIncome = m_session->Config().TaxableIncome();
        const std::string fileName = TTaxSettingsDAO::TaxSettingsFileName(m_appFolder);
        std::error_code error;
        const Result<TTaxSettings> read = std::filesystem::is_regular_file(fileName, error)
            ? TTaxSettingsDAO(fileName).ReadTaxSettings()
            : Result<TTaxSettings>(DefaultTaxSettings());
        if (!read) {
            const std::string problem = read.error();
            tax.TaxOfYear = [problem](int) { return Result<TTaxOfIncome>::failure(problem); };
            return tax;
        }
        tax.Settings = read.value();
        tax.TaxOfYear = IncomeTaxOfYear(m_session->Tables(), tax.Settings.IncomeTaxTables);
        return tax;
    };
}

} // namespace pl::ui
