#include "ui/views/sell_now_dialog.h"

#include "core/calc/projection_tax.h"
#include "core/model/budget_data.h"
#include "core/model/calculator_data.h"
#include "core/reports/tax_time_report.h"
#include "qtcommon/qt_text.h"
#include "ui/views/report_table_fill.h"
#include "ui/views/view_services.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/figure_edit.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pl::ui {

TFormSellNow::TFormSellNow(const TCalculatorData& property, TProjectionTaxContext tax, TDate today,
    const TViewServices& services, QWidget* parent)
    : QDialog(parent)
    , m_property(property)
    , m_tax(std::move(tax))
    , m_gain(Result<TCapitalGain>::failure(""))
    , m_price(property.BudgetData().PropertyCosts().EstCurrentMarketValue())
    , editSellNowPrice(new TFigureEdit({}, this))
    , editSellNowDate(new QLineEdit(this))
    , lblSellNowProblem(new QLabel(this))
    , asgSellNow(ScrollingReportGrid(this))
    , btnSellNowClose(DialogButton("btnSellNowClose", "Close", this))
{
    setObjectName(QStringLiteral("FormSellNow"));
    setWindowTitle(QStringLiteral("Sell Now - ") + toQt(property.Title()));

    editSellNowPrice->setObjectName(QStringLiteral("editSellNowPrice"));
    editSellNowPrice->setAccessibleName(QStringLiteral("Sale price"));
    editSellNowPrice->SetKeypad(services.UseKeypad);
    // The price is the dialog's own: a typed one, or one chosen in the keypad, is
    // worked out at once.
    editSellNowPrice->Bind([this] { return m_price; },
        [this]() -> TFigureEdit::TWriter {
            return [this](Currency price) {
                m_price = price;
                editSellNowPrice->Refresh();
                refresh();
            };
        });
    editSellNowDate->setObjectName(QStringLiteral("editSellNowDate"));
    editSellNowDate->setAccessibleName(QStringLiteral("Sale date"));
    lblSellNowProblem->setObjectName(QStringLiteral("lblSellNowProblem"));
    lblSellNowProblem->setWordWrap(true);
    lblSellNowProblem->setStyleSheet(QStringLiteral("color: #B00000;"));
    lblSellNowProblem->hide();
    asgSellNow->setObjectName(QStringLiteral("asgSellNow"));
    asgSellNow->setAccessibleName(QStringLiteral("Capital gain of the sale"));
    btnSellNowClose->setAccessibleName(QStringLiteral("Close sell now"));

    auto* form = new QFormLayout;
    auto* priceCaption = new QLabel(QStringLiteral("Sale &price"), this);
    priceCaption->setBuddy(editSellNowPrice);
    auto* dateCaption = new QLabel(QStringLiteral("Sale &date"), this);
    dateCaption->setBuddy(editSellNowDate);
    form->addRow(priceCaption, editSellNowPrice);
    form->addRow(dateCaption, editSellNowDate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblSellNowProblem);
    layout->addWidget(asgSellNow, 1);
    layout->addLayout(ButtonRow({}, { btnSellNowClose }));
    resize(560, 620);

    editSellNowPrice->Refresh();
    // The price is what the user came to type: it has the focus, selected, so typing
    // replaces it.
    editSellNowPrice->setFocus();
    editSellNowPrice->selectAll();
    editSellNowDate->setText(toQt(dateToText(today)));
    connect(editSellNowDate, &QLineEdit::editingFinished, this, [this] { refresh(); });
    // The day chosen in the calendar is worked out at once.
    if (services.Calendar)
        AddDateFieldCalendar(*editSellNowDate, services.Calendar, [this] { refresh(); });
    connect(btnSellNowClose, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

TFormSellNow::~TFormSellNow()
{
    // The edits lose the focus as the dialog goes: neither the price written on leaving
    // the field nor the date's last editingFinished may reach a dialog whose members are
    // gone. The price field goes first, while the dialog is whole.
    delete editSellNowPrice;
    editSellNowDate->disconnect(this);
}

void TFormSellNow::refresh()
{
    TSaleInput input;
    TDate date = 0;
    if (!tryParseDateText(fromQt(editSellNowDate->text().trimmed()), date))
        m_gain = Result<TCapitalGain>::failure("The sale date is not a date.");
    else {
        input.SalePrice = m_price;
        input.SaleDate = date;
        input.OtherIncome = m_tax.OtherIncome;
        m_gain = CapitalGainOfSale(m_property, m_tax.Settings, input, m_tax.TaxOfYear);
    }
    lblSellNowProblem->setText(m_gain ? QString() : toQt(m_gain.error()));
    lblSellNowProblem->setVisible(!m_gain);
    FillReportTable(*asgSellNow, m_gain ? CapitalGainTable(m_gain.value(), m_property.Title()) : TReportTable());
    FitReportColumns(*asgSellNow);
    asgSellNow->resizeRowsToContents();
}

} // namespace pl::ui
