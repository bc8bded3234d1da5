#pragma once

#include "core/model/date.h"
#include "core/model/enumerations.h"
#include "core/platform/user_prompts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace pl {
class TPortfolio;
} // namespace pl

namespace pl::ui {

// The Rollover Manager: the financial year to close, the properties of the portfolio
// (by type) to roll over, whether to clear their budgets and journals, and the history
// years of the property selected, which the Delete key removes. The work is the core's
// RollOver; after a run the properties rolled over are unticked.
class TFormRollOverManager : public QDialog {
    Q_OBJECT
public:
    // filter is the main window's property-type choice; today picks the year shown.
    TFormRollOverManager(
        TPortfolio& portfolio, TPropertyType filter, TUserPrompts& prompts, TDate today, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void buildLayout();
    void fillProperties();
    void fillHistory();
    void rollOverSelected();
    void deleteHistoryYear();
    int32_t selectedTag() const;

    TPortfolio& m_portfolio;
    TUserPrompts& m_prompts;
    int m_month;

    QLabel* lblPropertyTypeDisplay;
    QComboBox* cbPropertyTypeDisplay;
    QLabel* lblFinancialYearTitle;
    QLabel* lblFinancialYear;
    QSpinBox* seYear;
    QListWidget* clbRollOverProperties;
    QTreeWidget* lbRollOverDetails;
    // What the last roll-over did, under the lists.
    QLabel* lblRollOverResult;
    QCheckBox* cbClearBudget;
    QCheckBox* cbClearActuals;
    QPushButton* btnRollOver;
    QPushButton* btnClose;
};

// Shows the Rollover Manager for the portfolio modally.
void ShowRollOverManager(TPortfolio& portfolio, TPropertyType filter, TUserPrompts& prompts, QWidget* parent);

} // namespace pl::ui
