#pragma once

#include <QWizard>

#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

class TBudgetClosingCostsView;
class TBudgetFinanceView;
class TBudgetOngoingCostsView;
class TBudgetPropertyCostsView;
class TPropertyAdapter;
struct TViewServices;

// The wizard of a new property: a welcome page, the title, purchasing entity and
// address, then the budget's property costs, closing costs, finance and ongoing costs
// on the Budget page's own views, and a closing page that sums up what will be
// created. It edits the working property it
// is given; every view follows each change of its budget. "Finish Now" creates the
// property from any page, Cancel creates nothing. The edit that has the focus is
// committed before the wizard ends, however it ends with creating.
class TFormCalculatorWizard : public QWizard {
public:
    TFormCalculatorWizard(TCalculatorData& working, const TViewServices& services,
        const std::string& currencySymbol = {}, QWidget* parent = nullptr);
    ~TFormCalculatorWizard() override;

    // The page ids, in order.
    enum TPageId { Welcome, Title, PropertyCosts, ClosingCosts, Finance, OngoingCosts, Closing };

    // Writes the texts and the figure being edited into the working property.
    void CommitEdits();

    // Creating commits the edits first, however the wizard is finished.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showBudget();
    void showTexts();
    void finishNow();
    // The closing page's list of what will be created.
    void showSummary();

    TCalculatorData& m_working;
    std::unique_ptr<TPropertyAdapter> m_adapter;
    QLineEdit* editTitle;
    QLineEdit* editPurchasingEntity;
    QPlainTextEdit* reStreet;
    QLineEdit* editCity;
    QLineEdit* editPostCode;
    QLineEdit* editState;
    QLineEdit* editCountry;
    TBudgetPropertyCostsView* m_propertyCosts;
    TBudgetClosingCostsView* m_closingCosts;
    TBudgetFinanceView* m_finance;
    TBudgetOngoingCostsView* m_ongoingCosts;
    QLabel* lblSummary = nullptr;
    std::string m_currencySymbol;
    bool m_ending = false;
};

// Shows the wizard modally on the working property: true to create the property,
// false when cancelled.
bool ShowPropertyWizard(
    TCalculatorData& working, const TViewServices& services, const std::string& currencySymbol, QWidget* parent);

} // namespace pl::ui
