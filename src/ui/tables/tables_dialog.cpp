/*
 * Computes a duty from a chosen calculator table for a typed amount, and remembers the chosen
 * table per duty kind in a portfolio header. The dialog lays an amount field and a read-only
 * result around a table chooser, and recomputes whenever either changes. m_duty holds the last
 * calculation; the result text, the Ok button and Duty all read it. ShowTablesDialog picks the
 * header field for the kind, opens the dialog on that choice, and writes the new choice back only
 * after Ok.
 */
#include "ui/tables/tables_dialog.h"

#include "core/model/number_format.h"
#include "core/store/properties_dao.h"
#include "core/tables/calc_table.h"
#include "core/tables/calculator_table_manager.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/tables/table_chooser.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

// The header field that remembers the table of a duty; none for stand-alone use.
std::string* rememberedIn(TPortfolioHeader* header, TTableKind kind)
{
    // With no header there is no field to read from or write back to.
    if (!header)
        return nullptr;
    switch (kind) {
    case TTableKind::StampDuty:
        return &header->CalcStampDutyDefault;
    case TTableKind::MortgageDuty:
        return &header->CalcMortgageDutyDefault;
    case TTableKind::LandTax:
        return &header->CalcLandTaxDefault;
    // StandAlone falls through to the shared null return, like a missing header.
    case TTableKind::StandAlone:
        break;
    }
    return nullptr;
}

} // namespace

TFormTables::TFormTables(TCalculatorTableManager& tables, const std::string& remembered, Currency amount,
    TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormTables", "Tables", help::TablesDialog);
    m_amount = calculatorInput(*this, "editAmount", useKeypad);
    m_chooser = new TTableChooser(tables.Root(), TTableChooser::Order::Alphabetical, this);
    m_result = calculatorResult(*this, "editResult");

    m_chooser->InsertRow(0, QStringLiteral("Amount"), m_amount);
    m_chooser->InsertRow(-1, QStringLiteral("Result"), m_result);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chooser);
    QHBoxLayout* buttons = okCancelRow(*this, true);
    layout->addLayout(buttons);
    // recalculate enables or disables this button, so it must be looked up before the first
    // recalculate call below.
    m_ok = findChild<QPushButton*>(QStringLiteral("btnOk"));

    // The amount is set before textChanged is connected, so setting it does not run recalculate on
    // a half-restored chooser; the single explicit call below covers the starting state.
    m_amount->SetValue(amount);
    m_chooser->Restore(ParseTableChoice(remembered), false);
    connect(m_amount, &QLineEdit::textChanged, this, &TFormTables::recalculate);
    m_chooser->SetOnTableChanged([this] { recalculate(); });
    recalculate();
    m_amount->selectAll();
    ScaleDialog(*this);
}

void TFormTables::recalculate()
{
    const TCalcTable* table = m_chooser->Table();
    // Cleared first, so with no table chosen m_duty stays empty and the result field is blanked
    // rather than left on the previous duty.
    m_duty.reset();
    if (table)
        m_duty = table->Calculate(m_amount->Value());
    // Three cases: no table gives an empty field, a failed calculation shows its error text, and a
    // success shows whole units cut down, so 1234.56 is shown as 1234.
    if (!m_duty)
        m_result->clear();
    else if (!*m_duty)
        m_result->setText(toQt(m_duty->error()));
    else
        m_result->setText(ScreenNumber(Currency::fromUnits(m_duty->value().truncUnits()), patterns::Whole));
    // Only an error gets a tooltip, so a message wider than the field can still be read.
    m_result->setToolTip(m_duty && !*m_duty ? m_result->text() : QString());
    // Without a table, or with a failing one, Ok would hand on a duty never worked out.
    m_ok->setEnabled(m_duty && *m_duty);
}

std::optional<Currency> TFormTables::Duty() const
{
    // A zero or negative amount gives none even when the table worked it out. Otherwise the value
    // is cut to cents, so 1234.567 is returned as 1234.56.
    if (!m_duty || !*m_duty || m_amount->Value() <= Currency())
        return std::nullopt;
    return m_duty->value().trunc2();
}

std::string TFormTables::RememberedChoice() const
{
    // An empty string here stops ShowTablesDialog from replacing a remembered choice.
    return m_chooser->Table() ? FormatTableChoice(m_chooser->Choice()) : std::string();
}

std::optional<Currency> ShowTablesDialog(QWidget* parent, TCalculatorTableManager& tables, TPortfolioHeader* header,
    TTableKind kind, Currency amount, const TKeypadSwitch& useKeypad)
{
    std::string* remembered = rememberedIn(header, kind);
    TFormTables dialog(tables, remembered ? *remembered : std::string(), amount, useKeypad, parent);
    // Cancel returns before the remembered choice is touched.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (remembered && !dialog.RememberedChoice().empty())
        *remembered = dialog.RememberedChoice();
    return dialog.Duty();
}

} // namespace pl::ui
