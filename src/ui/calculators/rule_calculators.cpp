#include "ui/calculators/rule_calculators.h"

#include "core/calc/quick_calculators.h"
#include "core/model/number_format.h"
#include "qtcommon/help_viewer.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

uint8_t perYear(const QComboBox& list)
{
    return static_cast<uint8_t>(list.currentData().toInt());
}

} // namespace

TFormElevenSecond::TFormElevenSecond(TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormElevenSecond", "11 Second", help::ElevenSecond);
    m_price = calculatorInput(*this, "editPurchasePrice", useKeypad);
    m_rent = calculatorInput(*this, "editRent", useKeypad);
    m_period = rentPeriodList(*this, "cbRentPeriod");
    m_percentage = calculatorResult(*this, "editPercentage");
    m_rulePrice = calculatorResult(*this, "editRulePrice");
    m_ruleRent = calculatorResult(*this, "editRuleRent");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Purchase Price"), m_price);
    form->addRow(QStringLiteral("Rent"), m_rent);
    form->addRow(QString(), m_period);
    form->addRow(QStringLiteral("Percentage"), m_percentage);
    auto* rule = new QGroupBox(QStringLiteral("11 Second Rule"), this);
    rule->setObjectName(QStringLiteral("gbRule"));
    auto* ruleForm = new QFormLayout(rule);
    ruleForm->addRow(QStringLiteral("Purchase Price"), m_rulePrice);
    ruleForm->addRow(QStringLiteral("Rent"), m_ruleRent);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rule);
    layout->addLayout(okCancelRow(*this, false));
    connect(m_price, &QLineEdit::textChanged, this, &TFormElevenSecond::recalculate);
    connect(m_rent, &QLineEdit::textChanged, this, &TFormElevenSecond::recalculate);
    connect(m_period, &QComboBox::currentIndexChanged, this, &TFormElevenSecond::recalculate);
    recalculate();
    ScaleDialog(*this);
}

void TFormElevenSecond::recalculate()
{
    const TElevenSecond result = ElevenSecond(m_rent->Value(), perYear(*m_period), m_price->Value());
    m_percentage->setText(ScreenNumber(result.Percentage, patterns::LeadingPercent));
    // Red: the price is above what the rule gives for the rent.
    QPalette palette = m_percentage->palette();
    palette.setColor(QPalette::Text, result.BelowHundred ? QColor(Qt::red) : palette.color(QPalette::WindowText));
    m_percentage->setPalette(palette);
    m_rulePrice->setText(ScreenNumber(result.RulePrice, patterns::OptionalWhole));
    m_ruleRent->setText(ScreenNumber(result.RuleRent, patterns::OptionalWhole));
}

TFormYield::TFormYield(TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
{
    setUpCalculator(*this, "FormYield", "Yield", help::Yield);
    m_rent = calculatorInput(*this, "editRent", useKeypad);
    m_period = rentPeriodList(*this, "cbRentPeriod");
    m_price = calculatorInput(*this, "editPurchasePrice", useKeypad);
    m_yield = calculatorInput(*this, "editYield", useKeypad);
    auto* grid = new QGridLayout;
    const char* captions[] = { "Rent", "Purchase Price", "Rental Yield %" };
    const char* buttons[] = { "btnSolveRent", "btnSolvePrice", "btnSolveYield" };
    TNumberEdit* edits[] = { m_rent, m_price, m_yield };
    int row = 0;
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), row, 0);
        grid->addWidget(edits[i], row, 1);
        QPushButton* solveButton = DialogButton(buttons[i], "Solve", this);
        grid->addWidget(solveButton, row, 2);
        connect(solveButton, &QPushButton::clicked, this, [this, i] { solve(i); });
        ++row;
        // The rent's period sits under the rent.
        if (i == 0)
            grid->addWidget(m_period, row++, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(okCancelRow(*this, false));
    // A rent typed for one period means nothing for another.
    connect(m_period, &QComboBox::currentIndexChanged, m_rent, &QLineEdit::clear);
    ScaleDialog(*this);
}

void TFormYield::solve(int unknown)
{
    const TYieldSolution solution = SolveYield(
        static_cast<TYieldUnknown>(unknown), m_rent->Input(), m_price->Input(), m_yield->Input(), perYear(*m_period));
    // Missing input or a zero divisor: the field stays as it is.
    if (!solution.Value)
        return;
    switch (static_cast<TYieldUnknown>(unknown)) {
    case TYieldUnknown::Rent:
        m_rent->setText(ScreenNumber(*solution.Value, patterns::TwoDecimals));
        break;
    case TYieldUnknown::Price:
        m_price->setText(ScreenNumber(*solution.Value, patterns::Whole));
        break;
    case TYieldUnknown::Yield:
        m_yield->setText(ScreenNumber(*solution.Value, patterns::TwoDecimals));
        break;
    }
}

void ShowElevenSecond(const TKeypadSwitch& useKeypad, QWidget* parent)
{
    TFormElevenSecond dialog(useKeypad, parent);
    dialog.exec();
}

void ShowYield(const TKeypadSwitch& useKeypad, QWidget* parent)
{
    TFormYield dialog(useKeypad, parent);
    dialog.exec();
}

} // namespace pl::ui
