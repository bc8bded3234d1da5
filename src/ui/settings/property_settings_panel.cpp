/*
 * Builds a panel of rows. Each row ties a caption, one or more controls and, when choices are on,
 * an update check box to a reader that copies the controls into a TPropertySettings. The
 * constructor creates the widgets group by group and records them in two lists. Settings, Refusals
 * and CheckAll walk m_rows. Show runs the fillers in m_show to load a TCalculatorDefaults into the
 * same widgets. Reading and showing are paired by hand, so a new setting needs both a row and a
 * line in a filler. A field that gives no value leaves its optional in TPropertySettings empty.
 */
#include "ui/settings/property_settings_panel.h"

#include "core/manage/global_settings.h"
#include "core/manage/preferences.h"
#include "core/model/calculator_defaults.h"
#include "qtcommon/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <limits>

namespace pl::ui {

namespace {

// The order of kRepaymentTypes and kCostTypes is the order in which list indexes are cast to and
// from TRepaymentType and TCostType. kFrequencies goes through FrequencyIndex and
// FrequencyFromIndex instead.
const QStringList kRepaymentTypes { QStringLiteral("Principal & Interest"), QStringLiteral("Interest Only") };
const QStringList kFrequencies { QStringLiteral("Weekly"), QStringLiteral("Fortnightly"), QStringLiteral("Monthly") };
const QStringList kCostTypes { QStringLiteral("Cash"), QStringLiteral("Loan"), QStringLiteral("Equity") };

// Gives an empty optional when the edit holds no accepted number.
std::optional<Currency> decimal(const TNumberEdit* edit)
{
    return edit->Input().Value;
}

// A whole number that fits the field it is stored in; anything else gives none.
std::optional<int32_t> whole(const TNumberEdit* edit)
{
    const std::optional<Currency> value = edit->Input().Value;
    // Only the upper bound is tested; the value stored is what truncUnits gives.
    if (!value || value->truncUnits() > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value->truncUnits());
}

// The list index is cast straight to the enum, and Show maps back the same way with
// setCurrentIndex. An index of -1 (nothing selected) gives no value.
template <typename T> std::optional<T> selected(const QComboBox* list)
{
    const int index = list->currentIndex();
    if (index < 0)
        return std::nullopt;
    return static_cast<T>(index);
}

} // namespace

// Without choices, no check box is made, and every row counts as applied.
TPropertySettingsPanel::TPropertySettingsPanel(bool withChoices, TKeypadSwitch useKeypad, QWidget* parent)
    : QWidget(parent)
    , m_withChoices(withChoices)
    , m_useKeypad(std::move(useKeypad))
{
    setObjectName(QStringLiteral("PropertySettings"));
    auto* columns = new QGridLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);

    // A group of rows: each row has its caption, its controls and, with choices, the
    // check box before them.
    struct TGroup {
        QGroupBox* box;
        QGridLayout* grid;
        // The next free row of the group's grid; addRow uses it and moves it on.
        int row = 0;
    };
    const auto group = [this](const char* title) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* grid = new QGridLayout(box);
        // Column 2 holds the controls and takes the spare width. Columns 0 and 1 hold the check
        // box or the caption.
        grid->setColumnStretch(2, 1);
        return TGroup { box, grid };
    };
    const auto addRow
        = [this](TGroup& g, const QByteArray& choiceName, const char* caption, std::initializer_list<QWidget*> controls,
              const char* unit, std::function<void(TPropertySettings&)> read) {
              // With choices the check box carries the caption, so a click on it checks.
              QCheckBox* box = m_withChoices ? choice(choiceName) : nullptr;
              QLabel* label = nullptr;
              if (box) {
                  box->setText(QString::fromUtf8(caption));
                  // The check box spans columns 0 and 1. Without choices, the caption sits alone
                  // in column 1 and column 0 stays empty.
                  g.grid->addWidget(box, g.row, 0, 1, 2);
              } else {
                  label = new QLabel(QString::fromUtf8(caption), g.box);
                  g.grid->addWidget(label, g.row, 1);
              }
              auto* line = new QHBoxLayout;
              for (QWidget* control : controls)
                  line->addWidget(control);
              // A null or empty unit adds no label.
              if (unit && *unit)
                  line->addWidget(new QLabel(QString::fromUtf8(unit), g.box));
              line->addStretch(1);
              g.grid->addLayout(line, g.row, 2);
              // The caption's buddy is the first control, so focus reached through the label goes
              // to that control.
              if (label)
                  label->setBuddy(*controls.begin());
              // Named for a screen reader and for a refusal by group and caption.
              const QString spoken = g.box->title() + QLatin1Char(' ') + QString::fromUtf8(caption).toLower();
              // Every control of a row gets the same name. For the occupancy row of the Rent group
              // it is "Rent expected occupancy".
              for (QWidget* control : controls)
                  control->setAccessibleName(spoken);
              // box is null without choices, and Settings and refusedEdits then treat the row as
              // always applied.
              m_rows.push_back({ box, std::move(read), std::vector<QWidget*>(controls) });
              ++g.row;
          };

    // The loan and the equity loan: rate, period, type and frequency.
    const auto loanGroup = [&](const char* title, const char* prefix, const char* choicePrefix, bool equity) {
        // Builds both loan groups; equity picks the equity fields in each lambda. Names come from
        // the prefixes: "editLoan" + "Rate" gives editLoanRate, and "cbLoan" + "RateUpdate" gives
        // cbLoanRateUpdate.
        TGroup g = group(title);
        const QByteArray p(prefix);
        const QByteArray c(choicePrefix);
        TNumberEdit* rate = numberEdit(p + "Rate", false);
        // The period field takes whole numbers only, and whole turns its value into an int32_t.
        TNumberEdit* period = numberEdit(p + "Period", true);
        QComboBox* type = list("cb" + QByteArray(equity ? "Equity" : "Loan") + "RepaymentType", kRepaymentTypes);
        QComboBox* frequency = list("cb" + QByteArray(equity ? "Equity" : "Loan") + "RepaymentFrequency", kFrequencies);
        addRow(g, c + "RateUpdate", "Rate", { rate }, "%",
            [=](TPropertySettings& s) { (equity ? s.EquityRate : s.LoanRate) = decimal(rate); });
        addRow(g, c + "PeriodUpdate", "Period", { period }, "years",
            [=](TPropertySettings& s) { (equity ? s.EquityPeriod : s.LoanPeriod) = whole(period); });
        addRow(g, c + "PIorIOSelectorUpdate", "Type", { type }, nullptr, [=](TPropertySettings& s) {
            (equity ? s.EquityRepaymentType : s.LoanRepaymentType) = selected<TRepaymentType>(type);
        });
        // Unlike the other lists, the frequency is mapped through FrequencyFromIndex, and shown
        // again through FrequencyIndex, rather than by a cast.
        addRow(g, c + "FrequencyUpdate", "Frequency", { frequency }, nullptr, [=](TPropertySettings& s) {
            (equity ? s.EquityFrequency : s.LoanFrequency) = FrequencyFromIndex(frequency->currentIndex());
        });
        // The widget pointers are captured by copy. The widgets are children of the panel, so they
        // live as long as m_show does.
        m_show.push_back([=](const TCalculatorDefaults& d) {
            rate->SetValue(equity ? d.EquityRate() : d.LoanRate());
            // The whole years are put into the edit as Currency::fromUnits.
            period->SetValue(Currency::fromUnits(equity ? d.EquityPeriod() : d.LoanPeriod()));
            type->setCurrentIndex(equity ? d.EquityRepaymentType() : d.LoanRepaymentType());
            frequency->setCurrentIndex(FrequencyIndex(equity ? d.EquityFrequency() : d.LoanFrequency()));
        });
        return g;
    };
    TGroup loan = loanGroup("Loan", "editLoan", "cbLoan", false);
    TGroup equity = loanGroup("Equity", "editEquity", "cbEquity", true);

    TGroup costs = group("Property Costs");
    QComboBox* balance = list("cbPropertyCostsBalance", kCostTypes);
    QComboBox* deposit = list("cbPropertyCostsDeposit", kCostTypes);
    TNumberEdit* depositPercent = numberEdit("editPropertyCostsDepositPercent", false);
    QComboBox* closing = list("cbPropertyCostsSetAllTo", kCostTypes);
    addRow(costs, "cbPropertyCostsBalanceUpdate", "Balance", { balance }, nullptr,
        [=](TPropertySettings& s) { s.BalanceCostType = selected<TCostType>(balance); });
    // One row, and with choices one check box, covers both the deposit type and its percent, and
    // its reader sets both.
    addRow(
        costs, "cbPropertyCostsDepositUpdate", "Deposit", { deposit, depositPercent }, "%", [=](TPropertySettings& s) {
            s.DepositCostType = selected<TCostType>(deposit);
            s.DepositPercent = decimal(depositPercent);
        });
    addRow(costs, "cbPropertyCostsAllocateAllClosingCostsToUpdate", "Allocate All Closing Costs to", { closing },
        nullptr, [=](TPropertySettings& s) { s.ClosingCostsCostType = selected<TCostType>(closing); });

    TGroup rent = group("Rent");
    TNumberEdit* occupancy = numberEdit("editRentOccupancyPerAnum", true);
    addRow(rent, "cbRentExpectedOccupancyUpdate", "Expected Occupancy", { occupancy }, "weeks",
        [=](TPropertySettings& s) { s.Occupancy = whole(occupancy); });

    TGroup ongoing = group("Ongoing Costs");
    TNumberEdit* fees = numberEdit("editOngoingCostsPropertyManagementFeesPercent", false);
    TNumberEdit* maintenance = numberEdit("editOngoingCostsMaintenanceCostsPercent", false);
    addRow(ongoing, "cbOngoingCostsPropertyManagementFeesUpdate", "Property Management Fees", { fees }, "%",
        [=](TPropertySettings& s) { s.ManagementFeesPercent = decimal(fees); });
    addRow(ongoing, "cbOngoingCostsMaintenanceCostsUpdate", "Maintenance Costs", { maintenance }, "%",
        [=](TPropertySettings& s) { s.MaintenanceCostsPercent = decimal(maintenance); });

    // One filler loads the three remaining groups; it runs after the two loan fillers, in the
    // order they were pushed.
    m_show.push_back([=](const TCalculatorDefaults& d) {
        balance->setCurrentIndex(d.BalanceCostType());
        deposit->setCurrentIndex(d.DepositCostType());
        depositPercent->SetValue(d.DepositPercent());
        closing->setCurrentIndex(d.OutgoingsCostType());
        occupancy->SetValue(Currency::fromUnits(d.Occupancy()));
        fees->SetValue(d.ManagementFeesPercent());
        maintenance->SetValue(d.MaintenanceCostsPercent());
    });

    // Two columns: the loans on the left, the costs and the rent on the right.
    columns->addWidget(loan.box, 0, 0);
    columns->addWidget(equity.box, 1, 0);
    columns->addWidget(costs.box, 0, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(rent.box);
    right->addWidget(ongoing.box);
    // Rent and ongoing costs are stacked in the lower-right cell.
    columns->addLayout(right, 1, 1);
}

TNumberEdit* TPropertySettingsPanel::numberEdit(const QByteArray& name, bool wholeNumber)
{
    TNumberRules rules;
    rules.WholeNumber = wholeNumber;
    auto* edit = new TNumberEdit(rules, this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    // Each number field is capped at 80 pixels wide and right-aligned; it receives the keypad
    // switch exactly as the panel got it.
    edit->setMaximumWidth(80);
    edit->SetKeypad(m_useKeypad);
    return edit;
}

QComboBox* TPropertySettingsPanel::list(const QByteArray& name, const QStringList& entries)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(entries);
    return combo;
}

QCheckBox* TPropertySettingsPanel::choice(const QByteArray& name)
{
    auto* box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

void TPropertySettingsPanel::Show(const TCalculatorDefaults& defaults)
{
    // Runs every filler in order; the check boxes are left as they are.
    for (const auto& show : m_show)
        show(defaults);
}

std::vector<TNumberEdit*> TPropertySettingsPanel::refusedEdits() const
{
    std::vector<TNumberEdit*> refused;
    for (const TRow& row : m_rows) {
        // An unchecked setting is skipped, so its refused text does not block a save; rows without
        // a check box are always tested.
        if (row.Choice && !row.Choice->isChecked())
            continue;
        // Only number edits can refuse text; list controls fail the dynamic_cast and are passed
        // over.
        for (QWidget* control : row.Controls)
            if (auto* edit = dynamic_cast<TNumberEdit*>(control); edit && edit->Input().Refused())
                refused.push_back(edit);
    }
    return refused;
}

std::vector<TRefusedEdit> TPropertySettingsPanel::Refusals() const
{
    std::vector<TRefusedEdit> refused;
    // Each refusal is named by the accessible name set in addRow and paired with the edit's own
    // Problem text.
    for (const TNumberEdit* edit : refusedEdits())
        refused.push_back({ fromQt(edit->accessibleName()), edit->Input().Problem });
    return refused;
}

void TPropertySettingsPanel::FocusFirstRefusal() const
{
    // It walks the rows the same way as Refusals, so the field that gets focus is the first one
    // named.
    if (const std::vector<TNumberEdit*> refused = refusedEdits(); !refused.empty())
        refused.front()->setFocus();
}

TPropertySettings TPropertySettingsPanel::Settings() const
{
    TPropertySettings settings;
    // Rows are read in the order they were added, and each writes only its own fields.
    for (const TRow& row : m_rows)
        if (!row.Choice || row.Choice->isChecked())
            row.Read(settings);
    return settings;
}

void TPropertySettingsPanel::CheckAll(bool checked)
{
    // Rows without a check box are passed over, so without choices this changes nothing.
    for (const TRow& row : m_rows)
        if (row.Choice)
            row.Choice->setChecked(checked);
}

} // namespace pl::ui
