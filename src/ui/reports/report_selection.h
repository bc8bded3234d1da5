#pragma once

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace pl {
class TCalculatorData;
class TPortfolioManager;
struct THistoryEntry;
} // namespace pl

namespace pl::ui {

// A fixed dialog with a check list and "Select All", "Select None", "Ok" and "Cancel":
// "Ok" is enabled while at least one entry is checked, Enter presses it only then and
// Escape cancels.
class TReportSelectionForm : public QDialog {
public:
    // The rows the list shows, with those of checked ticked.
    TReportSelectionForm(const QString& caption, const QString& listName, const QStringList& entries,
        const std::vector<bool>& checked, QWidget* parent);

    // The rows checked, in list order.
    std::vector<int> Checked() const;

protected:
    // Applies the enabling rules after every change of the checks.
    virtual void checksChanged(int checked);
    QPushButton* btnOk = nullptr;

private:
    void checkAll(bool checked);

    QListWidget* m_list = nullptr;
};

// "History Selection": "Current", then the property's closed years from the last to the
// first; "Current" is checked.
class TFormHistorySelectionReport : public TReportSelectionForm {
public:
    TFormHistorySelectionReport(const QStringList& years, QWidget* parent);
};

// "Portfolio Selection": the open portfolios in the manager's order, none checked;
// "Generate Summary Total" is enabled while two or more are checked.
class TFormPortfolioSelectionReport : public TReportSelectionForm {
public:
    TFormPortfolioSelectionReport(const QStringList& portfolios, QWidget* parent);

    // The total is asked for only when the box is checked and two or more portfolios are.
    bool WithTotal() const;

protected:
    void checksChanged(int checked) override;

private:
    QCheckBox* cbSummaryTotal = nullptr;
};

// The years of property the user chooses for a report, in list order ("Current" first,
// then the closed years from the last); empty when the user cancels or checks none.
std::vector<pl::THistoryEntry> ChooseReportYears(QWidget* parent, const pl::TCalculatorData& property);

// The portfolios the user chooses for a summary report and whether a total page comes
// first; false when the user cancels.
struct TPortfolioChoice {
    std::vector<std::string> PortfolioIDs;
    bool WithTotal = false;
};
bool ChooseReportPortfolios(QWidget* parent, const pl::TPortfolioManager& portfolios, TPortfolioChoice& choice);

} // namespace pl::ui
