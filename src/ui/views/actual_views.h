#pragma once

#include "core/model/currency.h"
#include "core/model/enumerations.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;

namespace pl {
class TActualData;
class TCalculatorData;
class TActualFigures;
} // namespace pl

namespace pl::ui {

class TFieldPanel;
class TFigureEdit;
struct TViewServices;

// How a field of the Actual page shows its journal type: a total typed over (typing
// replaces the type's items by one), a read-only total whose button opens the type's
// journal, a read-only figure of the journal, or that figure as a label.
enum class TActualKind { Typed, Journal, Figure, Label };

// One field: caption, control name, journal type, kind, journal dialog caption, hint
// (a closing or ongoing cost without one shares the budget's) and, for a figure, what it
// shows.
struct TActualField {
    const char* Caption;
    const char* Name;
    TJournalItemType Code;
    TActualKind Kind;
    const char* Dialog;
    const char* Hint;
    Currency (TActualFigures::*Figure)() const = nullptr;
};

// A titled panel of fields.
struct TActualPanel {
    const char* Title;
    std::vector<TActualField> Fields;
};

// One column of the Actual page: panels of journal totals. Typed totals write only
// what the user typed, so tabbing through a field never collapses its entries.
class TActualColumnView : public QWidget {
public:
    TActualColumnView(const TViewServices& services, const char* name, const std::vector<TActualPanel>& panels,
        QWidget* parent = nullptr);

    // The property's actuals, and the property itself, whose loan schedules the loan
    // journals split repayments by.
    void SetData(TActualData* actuals, const TCalculatorData* property = nullptr)
    {
        m_data = actuals;
        m_property = property;
    }
    // The base currency's symbol: money is typed and shown with it.
    void SetCurrencySymbol(const std::string& symbol);
    void ShowData();

private:
    void addField(TFieldPanel& panel, const TActualField& field);

    const TViewServices& m_services;
    TActualData* m_data = nullptr;
    const TCalculatorData* m_property = nullptr;
    std::string m_symbol;
    std::vector<std::pair<QLabel*, Currency (TActualFigures::*)() const>> m_labels;
};

// The four columns, left to right.
std::vector<TActualPanel> ActualPropertyCostsPanels();
std::vector<TActualPanel> ActualClosingCostsPanels();
std::vector<TActualPanel> ActualFinancePanels();
std::vector<TActualPanel> ActualOngoingCostsPanels();

} // namespace pl::ui
