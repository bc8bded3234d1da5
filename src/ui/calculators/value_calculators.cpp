#include "ui/calculators/value_calculators.h"

#include "core/calc/quick_calculators.h"
#include "core/model/number_format.h"
#include "qtcommon/help_viewer.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

TWeeklyRentPeriod weeklyRentPeriod(const QComboBox& list)
{
    const int index = list.currentIndex();
    return index < 0 ? TWeeklyRentPeriod::None : static_cast<TWeeklyRentPeriod>(index);
}

} // namespace

TFormWeeklyRent::TFormWeeklyRent(Currency current, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormWeeklyRent", "Weekly Rent", help::WeeklyRent);
    // A rent with a fraction is refused: the calculator takes whole amounts.
    m_rent = calculatorInput(*this, "editRent", useKeypad, { .WholeNumber = true });
    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("cbRentPeriod"));
    for (std::string_view caption : WeeklyRentPeriodCaptions)
        m_period->addItem(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
    m_period->setCurrentIndex(-1);
    m_weeklyRent = calculatorResult(*this, "editWeeklyRent");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rent"), m_rent);
    form->addRow(QStringLiteral("Rent Period"), m_period);
    form->addRow(QStringLiteral("Weekly Rent"), m_weeklyRent);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(*this, true));
    connect(m_rent, &QLineEdit::textChanged, this, &TFormWeeklyRent::recalculate);
    connect(m_period, &QComboBox::currentIndexChanged, this, &TFormWeeklyRent::recalculate);
    m_rent->SetValue(current);
    // The value shown first is typed over, not added to.
    m_rent->selectAll();
    recalculate();
    ScaleDialog(*this);
}

Currency TFormWeeklyRent::Result() const
{
    return WeeklyRentFrom(m_rent->Value(), weeklyRentPeriod(*m_period)).trunc2();
}

void TFormWeeklyRent::recalculate()
{
    m_weeklyRent->setText(ScreenNumber(WeeklyRentFrom(m_rent->Value(), weeklyRentPeriod(*m_period)), patterns::Whole));
}

TFormPercentage::TFormPercentage(Currency amount, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormPercentage", "Percentage", help::Percentage);
    m_amount = calculatorInput(*this, "editAmount", useKeypad);
    m_percentage = calculatorInput(*this, "editPercentage", useKeypad);
    m_value = calculatorResult(*this, "editValue");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Amount"), m_amount);
    form->addRow(QStringLiteral("Percentage"), m_percentage);
    form->addRow(QStringLiteral("Value"), m_value);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(okCancelRow(*this, true));
    connect(m_amount, &QLineEdit::textChanged, this, &TFormPercentage::recalculate);
    connect(m_percentage, &QLineEdit::textChanged, this, &TFormPercentage::recalculate);
    m_amount->SetValue(amount);
    m_amount->selectAll();
    recalculate();
    // The percentage is what the user came to type: it has the focus first.
    QWidget::setTabOrder(m_percentage, m_amount);
    m_percentage->setFocus();
    ScaleDialog(*this);
}

Currency TFormPercentage::Result() const
{
    return PercentageOf(m_amount->Value(), m_percentage->Value()).trunc2();
}

void TFormPercentage::recalculate()
{
    m_value->setText(ScreenNumber(PercentageOf(m_amount->Value(), m_percentage->Value()), patterns::TwoDecimals));
}

Currency ShowWeeklyRent(Currency current, const TKeypadSwitch& useKeypad, QWidget* parent)
{
    TFormWeeklyRent dialog(current, useKeypad, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Result() : current;
}

Currency ShowPercentage(Currency current, Currency amount, const TKeypadSwitch& useKeypad, QWidget* parent)
{
    TFormPercentage dialog(amount, useKeypad, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Result() : current;
}

} // namespace pl::ui
