#include "ui/tables/table_item_editor.h"

#include "core/tables/calc_express.h"
#include "core/tables/calc_table.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/screen_fitting.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace pl::ui {

TFormTableItemEditor::TFormTableItemEditor(
    const TTableItem& band, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
    , m_prompts(prompts)
{
    setUpCalculator(*this, "FormTableItemEditor", "Table Item Editor", help::TableItemEditor);
    m_toAmount = calculatorInput(*this, "editToAmount", useKeypad);
    m_baseAmount = calculatorInput(*this, "editBaseAmount", useKeypad);
    m_percent = calculatorInput(*this, "editPercent", useKeypad);
    m_step = calculatorInput(*this, "editStep", useKeypad);
    m_step->setToolTip(QStringLiteral("Rounds the amount the rate applies to up to whole steps first "
                                      "(100 for a schedule charging \"for every 100 or part of 100\"); 0 for none"));
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(QStringLiteral("editFormula"));

    // Wide enough for the largest bound a band holds, with cents and the sign.
    const int amountWidth = fontMetrics().horizontalAdvance(QStringLiteral("-2,147,483,647.0000")) + 24;
    for (QLineEdit* edit : { static_cast<QLineEdit*>(m_toAmount), static_cast<QLineEdit*>(m_baseAmount),
             static_cast<QLineEdit*>(m_percent), static_cast<QLineEdit*>(m_step) })
        edit->setMinimumWidth(amountWidth);
    m_formula->setMinimumWidth(amountWidth);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("To Amount"), m_toAmount);
    form->addRow(QStringLiteral("Base Amount"), m_baseAmount);
    form->addRow(QStringLiteral("Percent"), m_percent);
    form->addRow(QStringLiteral("Rounding Step"), m_step);
    form->addRow(QStringLiteral("Formula"), m_formula);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(*this, true));

    m_toAmount->SetValue(band.ToAmount());
    m_baseAmount->SetValue(band.StaticAmount());
    m_percent->SetValue(band.Percent());
    m_step->SetValue(band.Step());
    m_formula->setText(toQt(band.Formula()));
    for (QLineEdit* edit : { static_cast<QLineEdit*>(m_baseAmount), static_cast<QLineEdit*>(m_percent), m_formula })
        connect(edit, &QLineEdit::textChanged, this, &TFormTableItemEditor::enableFields);
    enableFields();
    ScaleDialog(*this);
}

void TFormTableItemEditor::enableFields()
{
    m_formula->setEnabled(m_baseAmount->Value() <= Currency() && m_percent->Value() <= Currency());
    const bool noFormula = m_formula->text().isEmpty();
    m_baseAmount->setEnabled(noFormula);
    m_percent->setEnabled(noFormula);
}

void TFormTableItemEditor::accept()
{
    // A bound beyond the open top, or below 0, would put a band above the top.
    const TNumberInput to = m_toAmount->Input();
    if (!to.Value || *to.Value > TTableItem::OpenTop) {
        m_prompts.inform(
            "Table Item Editor", "The To Amount must be a number from 0 to 2147483647.", TUserPrompts::Kind::Error);
        m_toAmount->setFocus();
        return;
    }
    for (TNumberEdit* edit : { m_baseAmount, m_percent, m_step }) {
        if (edit->Input().Refused()) {
            m_prompts.inform("Table Item Editor", edit->Input().Problem, TUserPrompts::Kind::Error);
            edit->setFocus();
            return;
        }
    }
    if (!m_formula->text().trimmed().isEmpty()) {
        TCalcExpress express;
        (void)express.SetFormula(fromQt(m_formula->text()));
        if (!express.SetVariables({ "amount" })) {
            m_prompts.inform("Table Item Editor", TCalcExpress::ErrorInFormula, TUserPrompts::Kind::Error);
            m_formula->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TFormTableItemEditor::StoreInto(TTableItem& band) const
{
    band.SetToAmount(m_toAmount->Value());
    band.SetStaticAmount(m_baseAmount->Value());
    band.SetPercent(m_percent->Value());
    band.SetStep(m_step->Value());
    band.SetFormula(fromQt(m_formula->text().trimmed()));
}

bool ShowTableItemEditor(
    QWidget* parent, TCalcTable& table, TTableItem* band, TUserPrompts& prompts, const TKeypadSwitch& useKeypad)
{
    const TTableItem fresh;
    TFormTableItemEditor dialog(band ? *band : fresh, prompts, useKeypad, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (band) {
        dialog.StoreInto(*band);
        table.AddItem(*band);
    } else {
        auto item = std::make_unique<TTableItem>();
        dialog.StoreInto(*item);
        table.AddItem(std::move(item));
    }
    return true;
}

} // namespace pl::ui
