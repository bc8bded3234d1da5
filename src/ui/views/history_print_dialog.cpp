/*
 * Shows a modal check list of titles, with the first title checked at the start, and lets the
 * caller read back the checked positions after exec. The constructor makes one checkable item per
 * title. Select All and Select None go to checkAll, Ok to accept and Cancel to reject. Every item
 * change goes to updateOk, which enables Ok only while Checked finds at least one checked index.
 * Checked scans the list in order, so its indexes match the positions of the titles that were
 * passed in.
 */
#include "ui/views/history_print_dialog.h"

#include "qtcommon/help_viewer.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pl::ui {

THistoryPrintDialog::THistoryPrintDialog(const QStringList& titles, QWidget* parent)
    : QDialog(parent)
    , clbHistorySelection(new QListWidget(this))
    , btnOk(new QPushButton(QStringLiteral("Ok"), this))
{
    setObjectName(QStringLiteral("FormHistorySelectionPrint"));
    setProperty("helpContext", help::HistoryPrint);
    setWindowTitle(QStringLiteral("History Selection"));
    clbHistorySelection->setObjectName(QStringLiteral("clbHistorySelection"));
    for (int index = 0; index < titles.size(); ++index) {
        auto* item = new QListWidgetItem(titles[index], clbHistorySelection);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Only index 0 starts checked. With no titles no item is made, and the updateOk call at
        // the end leaves Ok disabled.
        item->setCheckState(index == 0 ? Qt::Checked : Qt::Unchecked);
    }
    auto* all = new QPushButton(QStringLiteral("Select All"), this);
    all->setObjectName(QStringLiteral("btnSelectAll"));
    auto* none = new QPushButton(QStringLiteral("Select None"), this);
    none->setObjectName(QStringLiteral("btnSelectNone"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    // Ok is the only default button, so Enter presses Ok even while another button has focus.
    for (QPushButton* button : { all, none, cancel })
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clbHistorySelection);
    layout->addLayout(buttons);

    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A user clicking a check box emits itemChanged, so Ok is enabled or disabled after each
    // click.
    connect(clbHistorySelection, &QListWidget::itemChanged, this, [this] { updateOk(); });
    // Needed here because the items were checked before this connection was made, so no
    // itemChanged reached updateOk.
    updateOk();
}

QList<int> THistoryPrintDialog::Checked() const
{
    QList<int> checked;
    // For example, three titles with the second and third checked give {1, 2}.
    for (int index = 0; index < clbHistorySelection->count(); ++index)
        if (clbHistorySelection->item(index)->checkState() == Qt::Checked)
            checked << index;
    return checked;
}

void THistoryPrintDialog::checkAll(bool checked)
{
    for (int index = 0; index < clbHistorySelection->count(); ++index)
        clbHistorySelection->item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // Each setCheckState already triggers updateOk through itemChanged. This call also covers an
    // empty list, where no signal fires.
    updateOk();
}

void THistoryPrintDialog::updateOk()
{
    btnOk->setEnabled(!Checked().isEmpty());
}

} // namespace pl::ui
