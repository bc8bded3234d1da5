#pragma once

#include "core/calc/capital_gains.h"
#include "core/model/date.h"
#include "core/platform/result.h"
#include "core/reports/projection_report.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pl {
class TCalculatorData;
} // namespace pl

namespace pl::ui {

class TNumberEdit;
struct TViewServices;

// Sell now: the capital gain and its tax if the property were sold on a date (today
// at first) for a price (the budget's estimated market value at first), with the
// journal's costs of sale. Nothing is stored.
class TFormSellNow : public QDialog {
public:
    // property is not owned and must outlive the dialog.
    TFormSellNow(const TCalculatorData& property, TProjectionTaxContext tax, TDate today, const TViewServices& services,
        QWidget* parent = nullptr);
    ~TFormSellNow() override;

    // The gain as last worked out, or why it could not be.
    const Result<TCapitalGain>& Gain() const { return m_gain; }

private:
    void refresh();

    const TCalculatorData& m_property;
    TProjectionTaxContext m_tax;
    Result<TCapitalGain> m_gain;
    TNumberEdit* editSellNowPrice;
    QLineEdit* editSellNowDate;
    QLabel* lblSellNowProblem;
    QTableWidget* asgSellNow;
    QPushButton* btnSellNowClose;
};

} // namespace pl::ui
