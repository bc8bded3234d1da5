#pragma once

#include "core/model/currency.h"
#include "core/platform/result.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

namespace pl {
class TCalculatorTableManager;
struct TPortfolioHeader;
} // namespace pl

namespace pl::ui {

class TTableChooser;

// What a duty is looked up for; each duty remembers its last table in the portfolio.
enum class TTableKind {
    StandAlone = 0, // the Tax/Duty Tables command: remembers nothing
    StampDuty = 1, // CalcStampDutyDefault
    MortgageDuty = 2, // CalcMortgageDutyDefault
    LandTax = 3, // CalcLandTaxDefault
};

// The tables dialog: a table chosen in four cascading lists and the duty it gives for
// the amount. The result shows whole units; Ok hands on the duty cut to cents. Ok is
// offered only while a table is chosen and its calculation works: a formula fault is
// shown in "Result" and never becomes a value.
class TFormTables : public QDialog {
public:
    TFormTables(TCalculatorTableManager& tables, const std::string& remembered, Currency amount,
        TKeypadSwitch useKeypad, QWidget* parent = nullptr);

    // The duty for the amount now typed; none without a table, with an empty or zero
    // amount (no duty was looked up), or when the table fails.
    std::optional<Currency> Duty() const;
    // The chosen lists as "[country][calculator][region][type]"; empty without a table.
    std::string RememberedChoice() const;

private:
    void recalculate();

    TTableChooser* m_chooser;
    TNumberEdit* m_amount;
    QLineEdit* m_result;
    QPushButton* m_ok;
    std::optional<Result<Currency>> m_duty;
};

// Shows the tables dialog for a duty of the given kind on amount, starting on the
// table header remembers for that kind (nothing for StandAlone or without a header).
// Ok returns the duty cut to whole cents and, for the three duties, remembers the
// chosen table in header (saved with the portfolio). Returns nothing, so the caller
// keeps its current value, on Cancel, when no amount was given (a land-tax lookup
// opened on 0), or when no table was chosen.
std::optional<Currency> ShowTablesDialog(QWidget* parent, TCalculatorTableManager& tables, TPortfolioHeader* header,
    TTableKind kind, Currency amount, const TKeypadSwitch& useKeypad = {});

} // namespace pl::ui
