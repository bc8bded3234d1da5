/*
 * Builds the Assumptions panel: one whole-number field for the hold period, then one two-decimal
 * field for each entry of kRates. Each field reads the value in effect through the settings
 * callback, and writes by editing a copy of the property's stored assumptions. The kRates table
 * lets all five rate fields share one set-up loop, reaching their stored and in-effect values
 * through pointers to members. Writers come from writerFor, which calls SetProjection only when
 * the edited copy differs from what is stored. ShowData must run after SetData or after the
 * settings change, because it refreshes the placeholders, the enabled state and the Defaults
 * button.
 */
#include "ui/views/projection_assumptions_view.h"

#include "core/calc/projection.h"
#include "core/model/calculator_data.h"
#include "core/model/number_format.h"
#include "ui/views/view_services.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/pending_edits.h"

#include <QPushButton>

namespace pl::ui {

namespace {

using TStored = std::optional<Currency> TProjectionAssumptions::*;
using TInEffect = Currency TProjectionSettings::*;

// The range text shared by the four rates that ValidRate checks; a field's check returns it when
// Valid rejects the typed value.
constexpr const char* kRateRange = "must be more than -100 and at most 1000";

// One rate of the panel: caption, field name, stored value, value in effect, whether a
// minus is allowed, the range check and the hint.
struct TRateField {
    const char* Caption;
    // Points to the optional member that stores the typed rate; with no value stored the default
    // in effect applies.
    const char* Name;
    TStored Stored;
    // Points to the member of the settings in effect that the field shows and uses as its
    // placeholder.
    TInEffect InEffect;
    // Passed as AllowNegative; selling costs is the one rate whose range starts at 0, so it is the
    // one that refuses a minus.
    bool Negative;
    // The same range test guards the writer, which stores nothing it rejects, and the field's
    // check, which flags the value.
    bool (*Valid)(Currency);
    const char* Range;
    const char* Hint;
};

// The order here is the order of the rate fields on the panel, and the order of m_rates, so
// ShowData pairs m_rates[i] with kRates[i].
const std::array<TRateField, 5> kRates { {
    { "Rent growth %", "editProjectionRentGrowth", &TProjectionAssumptions::RentGrowth,
        &TProjectionSettings::RentGrowth, true, &TProjectionAssumptions::ValidRate, kRateRange,
        "Growth of the rent and other income a year (default 3 %)" },
    { "Cost growth %", "editProjectionCostGrowth", &TProjectionAssumptions::CostGrowth,
        &TProjectionSettings::CostGrowth, true, &TProjectionAssumptions::ValidRate, kRateRange,
        "Growth of the running costs a year (default 3 %)" },
    { "Capital growth %", "editProjectionCapitalGrowth", &TProjectionAssumptions::CapitalGrowth,
        &TProjectionSettings::CapitalGrowth, true, &TProjectionAssumptions::ValidRate, kRateRange,
        "Growth of the market value a year (default: the budget's capital appreciation as a percentage of the "
        "current market value)" },
    { "Selling costs %", "editProjectionSellingCosts", &TProjectionAssumptions::SellingCosts,
        &TProjectionSettings::SellingCosts, false, &TProjectionAssumptions::ValidSellingCosts, "must be from 0 to 100",
        "Costs of selling at the end of the hold, as a percentage of the sale price, 0 to 100 (default 2.5 %)" },
    { "Discount rate %", "editProjectionDiscountRate", &TProjectionAssumptions::DiscountRate,
        &TProjectionSettings::DiscountRate, true, &TProjectionAssumptions::ValidRate, kRateRange,
        "Rate a year the net present value discounts the cash flows at (default: the loan's rate)" },
} };

} // namespace

TProjectionAssumptionsView::TProjectionAssumptionsView(
    const TViewServices& services, std::function<const TProjectionSettings*()> settings, QWidget* parent)
    : TFieldPanel(QStringLiteral("Assumptions"), parent)
    , m_settings(std::move(settings))
    , btnProjectionDefaults(new QPushButton(QStringLiteral("Defaults"), this))
{
    setObjectName(QStringLiteral("ProjectionAssumptionsFrame"));
    // The hold period is added first, so it sits above the rates; it gets its own binding because
    // its stored value is a whole number of years, not a Currency.
    editProjectionHoldYears = AddFigure(QStringLiteral("Hold period (years)"), "editProjectionHoldYears",
        QStringLiteral("Years the property is held before it is sold, 1 to 40 (default 10)"), { .WholeNumber = true });
    editProjectionHoldYears->SetPattern(patterns::Whole);
    editProjectionHoldYears->SetKeypad(services.UseKeypad, true);
    bindHoldYears(*editProjectionHoldYears);
    for (size_t index = 0; index < kRates.size(); ++index) {
        const TRateField& rate = kRates[index];
        TFigureEdit* edit = AddFigure(QString::fromLatin1(rate.Caption), rate.Name, QString::fromLatin1(rate.Hint),
            { .AllowNegative = rate.Negative });
        edit->SetPattern(patterns::TwoDecimals);
        edit->SetKeypad(services.UseKeypad);
        // The reader shows the value in effect, or a default-constructed Currency while the
        // settings callback returns nothing.
        edit->Bind(
            [this, rate] {
                const TProjectionSettings* inEffect = m_settings();
                return inEffect ? inEffect->*rate.InEffect : Currency();
            },
            writerFor(*edit, [rate](TProjectionAssumptions& assumptions, Currency value, bool empty) {
                // An emptied field drops the stored value so the default applies again; a rejected
                // value returns false, the copy is left as it was, and writerFor refreshes the
                // field. Example: selling costs of 120 fails ValidSellingCosts and nothing is
                // written.
                if (empty)
                    assumptions.*rate.Stored = std::nullopt;
                else if (rate.Valid(value))
                    assumptions.*rate.Stored = value;
                else
                    return false;
                return true;
            }));
        // Unset while no property is shown, or while the property stores no value for this rate.
        edit->SetUnset([this, rate] { return !m_data || !(m_data->Projection().*rate.Stored); });
        // The check gives no text for a valid value and the rate's range text for any other.
        edit->SetCheck([rate](Currency value) { return rate.Valid(value) ? std::string() : rate.Range; });
        // Kept by index so that ShowData can reach the field of kRates[index].
        m_rates[index] = edit;
    }
    btnProjectionDefaults->setObjectName(QStringLiteral("btnProjectionDefaults"));
    btnProjectionDefaults->setToolTip(QStringLiteral("Clears every assumption: the defaults apply"));
    AddWide(btnProjectionDefaults);
    // Pending edits are committed before the clear, so the clear comes after them; then the whole
    // assumptions object is replaced by an empty one and the panel is shown again.
    connect(btnProjectionDefaults, &QPushButton::clicked, this, [this] {
        CommitPendingEdits();
        // With no property shown the click only redraws the panel; ShowData keeps the button
        // disabled in that case.
        if (m_data)
            m_data->SetProjection({});
        ShowData();
    });
}

void TProjectionAssumptionsView::bindHoldYears(TFigureEdit& edit)
{
    edit.Bind(
        [this] {
            const TProjectionSettings* inEffect = m_settings();
            // The hold period in effect is a whole count, turned into a Currency of that many
            // units; with no settings the default hold is shown.
            return Currency::fromUnits(inEffect ? inEffect->HoldYears : TProjectionAssumptions::DefaultHoldYears);
        },
        writerFor(edit, [](TProjectionAssumptions& assumptions, Currency value, bool empty) {
            if (empty) {
                assumptions.HoldYears = std::nullopt;
                return true;
            }
            // A value outside MinHoldYears to MaxHoldYears returns false and stores nothing; the
            // cast drops any fraction, so 12.5 in range is stored as 12.
            const long double years = ld(value);
            if (years < TProjectionAssumptions::MinHoldYears || years > TProjectionAssumptions::MaxHoldYears)
                return false;
            assumptions.HoldYears = static_cast<int32_t>(years);
            return true;
        }));
    edit.SetUnset([this] { return !m_data || !m_data->Projection().HoldYears; });
    // Repeats the writer's bounds, so the field flags exactly the values the writer refuses.
    edit.SetCheck([](Currency value) {
        const long double years = ld(value);
        return years < TProjectionAssumptions::MinHoldYears || years > TProjectionAssumptions::MaxHoldYears
            ? std::string("must be from 1 to 40 years")
            : std::string();
    });
}

TFigureEdit::TWriterFactory TProjectionAssumptionsView::writerFor(TFigureEdit& edit, TChange change)
{
    // The writer belongs to the property shown at the first keystroke: an emptied field
    // clears the value, one out of range is not written and the field shows the value
    // in effect again.
    return [this, field = &edit, change = std::move(change)]() -> TFigureEdit::TWriter {
        TCalculatorData* target = m_data;
        // With no property shown the factory gives an empty writer.
        if (!target)
            return {};
        return [target, field, change](Currency value) {
            // Working on a copy means a refused change leaves the property untouched, and so does
            // one that changes nothing.
            TProjectionAssumptions assumptions = target->Projection();
            // The else branch covers both a refusal and a value equal to the stored one; either
            // way the field is redrawn from its reader.
            if (change(assumptions, value, field->Input().Empty) && assumptions != target->Projection())
                target->SetProjection(assumptions);
            else
                field->Refresh();
        };
    };
}

void TProjectionAssumptionsView::ShowData()
{
    const TProjectionSettings* inEffect = m_settings();
    // Each field gets the value in effect, formatted in its pattern, as placeholder text; when the
    // callback returns no settings, every field is disabled and has no placeholder.
    const auto placeholder = [inEffect](TFigureEdit& edit, Currency value, std::string_view pattern) {
        edit.setPlaceholderText(inEffect ? ScreenNumber(value, pattern) : QString());
        edit.setEnabled(inEffect != nullptr);
        edit.Refresh();
    };
    placeholder(*editProjectionHoldYears,
        Currency::fromUnits(inEffect ? inEffect->HoldYears : TProjectionAssumptions::DefaultHoldYears),
        patterns::Whole);
    for (size_t index = 0; index < kRates.size(); ++index)
        placeholder(*m_rates[index], inEffect ? inEffect->*kRates[index].InEffect : Currency(), patterns::TwoDecimals);
    // Enabled only while a property is shown and its stored assumptions are not Empty().
    btnProjectionDefaults->setEnabled(m_data && !m_data->Projection().Empty());
}

} // namespace pl::ui
