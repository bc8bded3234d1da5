/*
 * Builds the check-list dialogs that pick what a report covers: the years of a history report, or
 * the portfolios of a portfolio report with an optional summary total. TReportSelectionForm holds
 * the list, the Select All and Select None buttons and Ok, and enables Ok only while at least one
 * entry is checked. The portfolio form adds a total box that is enabled from two checked entries.
 * ChooseReportYears and ChooseReportPortfolios fill a form with titles, run it modally and map the
 * checked rows back to their entries by row number.
 */
#include "ui/reports/report_selection.h"

#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"
#include "core/reports/history_report.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, Enter presses only the button made default, which is Ok, and not
    // whichever button has focus.
    made->setAutoDefault(false);
    return made;
}

} // namespace

TReportSelectionForm::TReportSelectionForm(const QString& caption, const QString& listName, const QStringList& entries,
    const std::vector<bool>& checked, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setProperty("helpContext", help::ReportYears);
    m_list = new QListWidget(this);
    m_list->setObjectName(listName);
    for (int index = 0; index < entries.size(); ++index) {
        auto* item = new QListWidgetItem(entries[index], m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // checked may be shorter than entries, and rows beyond it start unchecked. For example,
        // {true} with three years checks only the first.
        const bool on = static_cast<size_t>(index) < checked.size() && checked[static_cast<size_t>(index)];
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    auto* selectAll = button(QStringLiteral("Select All"), "btnSelectAll", this);
    auto* selectNone = button(QStringLiteral("Select None"), "btnSelectNone", this);
    btnOk = button(QStringLiteral("Ok"), "btnOk", this);
    btnOk->setDefault(true);
    auto* cancel = button(QStringLiteral("Cancel"), "btnCancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    // With a fixed size, the dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // itemChanged fires for any change to an item, and each time the checked rows are counted
    // afresh.
    connect(m_list, &QListWidget::itemChanged, this, [this] { checksChanged(static_cast<int>(Checked().size())); });
    connect(selectAll, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(selectNone, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<int> TReportSelectionForm::Checked() const
{
    std::vector<int> rows;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            rows.push_back(row);
    return rows;
}

void TReportSelectionForm::checksChanged(int checked)
{
    btnOk->setEnabled(checked > 0);
}

void TReportSelectionForm::checkAll(bool checked)
{
    {
        // Signals are blocked while every row changes, so itemChanged does not recount once per
        // row; one recount follows after the blocker ends.
        const QSignalBlocker quiet(m_list);
        for (int row = 0; row < m_list->count(); ++row)
            m_list->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
    checksChanged(static_cast<int>(Checked().size()));
}

TFormHistorySelectionReport::TFormHistorySelectionReport(const QStringList& years, QWidget* parent)
    : TReportSelectionForm(
        QStringLiteral("History Selection"), QStringLiteral("clbHistoryList"), years, { true }, parent)
{
    setObjectName(QStringLiteral("FormHistorySelectionReport"));
    // The items were checked before the itemChanged connection existed, so Ok's state is set here.
    // With the first year checked, Ok starts enabled, but with no years it starts disabled.
    checksChanged(static_cast<int>(Checked().size()));
}

TFormPortfolioSelectionReport::TFormPortfolioSelectionReport(const QStringList& portfolios, QWidget* parent)
    : TReportSelectionForm(
        QStringLiteral("Portfolio Selection"), QStringLiteral("clbPortfolioList"), portfolios, {}, parent)
{
    setObjectName(QStringLiteral("FormPortfolioSelectionReport"));
    cbSummaryTotal = new QCheckBox(QStringLiteral("Generate Summary Total"), this);
    cbSummaryTotal->setObjectName(QStringLiteral("cbSummaryTotal"));
    // Index 1 places the box between the list and the button row of the base layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, cbSummaryTotal);
    // No portfolio starts checked, so Ok and the total box both start disabled.
    checksChanged(0);
}

void TFormPortfolioSelectionReport::checksChanged(int checked)
{
    TReportSelectionForm::checksChanged(checked);
    // A total needs at least two portfolios checked.
    cbSummaryTotal->setEnabled(checked >= 2);
}

bool TFormPortfolioSelectionReport::WithTotal() const
{
    // A box checked while two were chosen and left so after one was unchecked would
    // print a total of one portfolio, the same page twice.
    return cbSummaryTotal->isChecked() && Checked().size() >= 2;
}

std::vector<THistoryEntry> ChooseReportYears(QWidget* parent, const TCalculatorData& property)
{
    // entries stays alive until the form returns, and the list shows it in the same order, so each
    // checked row indexes it directly.
    const std::vector<THistoryEntry> entries = HistoryEntries(property);
    QStringList titles;
    for (const THistoryEntry& entry : entries)
        titles << toQt(entry.Title);
    TFormHistorySelectionReport form(titles, parent);
    std::vector<THistoryEntry> chosen;
    // A cancelled form gives an empty choice.
    if (form.exec() != QDialog::Accepted)
        return chosen;
    for (int row : form.Checked())
        chosen.push_back(entries[static_cast<size_t>(row)]);
    return chosen;
}

bool ChooseReportPortfolios(QWidget* parent, const TPortfolioManager& portfolios, TPortfolioChoice& choice)
{
    QStringList titles;
    for (const auto& portfolio : portfolios.Portfolios())
        titles << toQt(portfolio->Title());
    TFormPortfolioSelectionReport form(titles, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    // choice is reset only when the form is accepted, so cancelling leaves the caller's choice as
    // it was.
    choice = {};
    for (int row : form.Checked())
        choice.PortfolioIDs.push_back(portfolios.Portfolios()[static_cast<size_t>(row)]->ID());
    choice.WithTotal = form.WithTotal();
    return true;
}

} // namespace pl::ui
