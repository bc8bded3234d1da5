#pragma once

#include "core/model/base_object.h"
#include "core/model/budget_data.h"
#include "core/model/number_input.h"
#include "ui/widgets/figure_edit.h"

#include <QGroupBox>

class QComboBox;
class QFrame;
class QGridLayout;

namespace pl {
class TBaseObject;
} // namespace pl

namespace pl::ui {

// A titled panel of the property views: one captioned field per row, with an optional
// second control (a cost-type combo, a unit) to its right. The hint of a row shows on
// its caption and its field. A screen reader reads each field by its caption (with the
// panel's name where two panels share captions, "Equity loan rate") and its hint, and
// a cost-type combo as what pays the row ("Legal Costs paid from").
class TFieldPanel : public QGroupBox {
public:
    explicit TFieldPanel(const QString& title, QWidget* parent = nullptr);

    // Put before the captions in the names a screen reader reads ("Equity loan"), for
    // panels whose captions repeat those of another panel on the page.
    void SetSpokenPrefix(const QString& prefix) { m_spokenPrefix = prefix; }

    // Adds a row; returns field for chaining.
    QWidget* AddRow(const QString& caption, QWidget* field, QWidget* extra = nullptr, const QString& hint = {});
    // A row of one widget across the caption and field columns (a check box, say).
    QWidget* AddWide(QWidget* field);
    // A figure edit named name in a new row.
    TFigureEdit* AddFigure(const QString& caption, const char* name, const QString& hint = {}, TNumberRules rules = {},
        QWidget* extra = nullptr);

private:
    // Puts next (when it takes the focus) after the panel's last control in the Tab order.
    void chainTab(QWidget* next);

    QGridLayout* m_grid;
    QString m_spokenPrefix;
    // The last control of the panel in the Tab order.
    QWidget* m_lastInOrder = nullptr;
    int m_rows = 0;
};

// A figure edit named name, not yet placed.
TFigureEdit* MakeFigure(const char* name, TNumberRules rules = {}, QWidget* parent = nullptr);
// A combo of the cost types "Cash", "Loan" and "Equity" (indexes 0, 1, 2).
QComboBox* MakeCostTypeCombo(const char* name, QWidget* parent = nullptr);
// The vertical line between two columns of a page.
QFrame* ColumnSeparator(QWidget* parent);
// The font of a page of four columns of captions and fields: smaller than its
// window's, which grows with the screen.
QFont PageFont(const QWidget& window);
// Gives the page its font from the window it is in; called as the page shows.
void UsePageFont(QWidget& page);
// Selects index in a combo without telling its user-choice handlers.
void ShowComboIndex(QComboBox& combo, int index);

// The writers of a view's figures: each writes to the object the view shows when the
// edit starts, inside one update bracket of that object, so the change is notified once.
template <typename TObject, typename TSetter> TFigureEdit::TWriterFactory WriterFor(TObject* const& shown, TSetter set)
{
    return [&shown, set]() -> TFigureEdit::TWriter {
        TObject* target = shown;
        if (!target)
            return {};
        return [target, set](Currency value) {
            TUpdateGuard guard(*target);
            set(*target, value);
        };
    };
}

// The check of a budget figure that feeds the loans: a value is refused when the loans
// it would make are larger than a loan can hold, so nothing is computed on a number
// other than the one shown.
template <typename TSetter> TFigureEdit::TCheck FundingCheck(TBudgetData* const& shown, TSetter set)
{
    return [&shown, set](Currency value) -> std::string {
        if (!shown)
            return {};
        return FundingProblem(*shown, [&set, value](TBudgetData& trial) { set(trial, value); });
    };
}

// The ranges of the budget's percentages and terms.
inline constexpr TNumberRules kPercentRules { .Maximum = Currency::fromUnits(100) };
inline constexpr TNumberRules kYearsRules { .WholeNumber = true, .Maximum = Currency::fromUnits(100) };

} // namespace pl::ui
