/*
 * Edits the calculator tables: a tree mirrors the table manager's index of nodes, and a stacked
 * pane on the right shows either a prompt or the band grid of the chosen table. The constructor
 * builds the index, fills the tree and registers itself as the index's listener. TreeReset,
 * NodeAdded, NodeRenamed and NodeRemoving keep the tree items and the node-to-item map m_items in
 * step. The destructor unregisters and then discards the index. Choosing a tree item sets m_table
 * through nodeChosen, redraw refills the grid from BandRows, and each band action saves through
 * SaveTables before redrawing. Renaming, adding and deleting tree levels are left to the node's
 * own object through ShowNodeMenu.
 */
#include "ui/tables/tables_editor.h"

#include "core/tables/calc_table.h"
#include "core/tables/calculator_table_manager.h"
#include "core/tables/table_bands.h"
#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"
#include "ui/tables/table_item_editor.h"
#include "ui/widgets/dialog_kit.h"
#include "ui/widgets/number_locale.h"
#include "ui/widgets/screen_fitting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pl::ui {

namespace {

QString plain(Currency value)
{
    return ScreenPlainNumber(value);
}

} // namespace

TFormTablesCalcEditor::TFormTablesCalcEditor(
    TCalculatorTableManager& tables, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_prompts(prompts)
    , m_useKeypad(std::move(useKeypad))
{
    setUpCalculator(*this, "FormTablesCalcEditor", "Tables Calculator Editor", help::TablesEditor);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvTables"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setMinimumWidth(220);

    auto* prompt = new QLabel(QStringLiteral("Please  select a table to edit"), this);
    prompt->setObjectName(QStringLiteral("lblSelectTable"));
    prompt->setAlignment(Qt::AlignCenter);
    // Six columns must stay in step with the six texts redraw builds for each row.
    m_grid = new QTableWidget(0, 6, this);
    m_grid->setObjectName(QStringLiteral("sgTableItems"));
    m_grid->setHorizontalHeaderLabels({ QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Base Amount"),
        QStringLiteral("Percent"), QStringLiteral("Step"), QStringLiteral("Formula") });
    // Cells are never edited in place; every band change goes through the band editor or the
    // base-amount actions.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // Tab leaves the grid for the buttons, as in the rest of the dialog.
    m_grid->setTabKeyNavigation(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_add = DialogButton("btnAdd", "Add", this);
    m_delete = DialogButton("btnDelete", "Delete", this);
    m_edit = DialogButton("btnEdit", "Edit", this);
    m_calculateBase = DialogButton("btnCalculateBase", "Calculate Base Amt", this);
    m_calculateAll = DialogButton("btnCalculateAllBase", "Calculate All Base Amt's", this);
    auto* bandPage = new QWidget(this);
    auto* bandLayout = new QVBoxLayout(bandPage);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(m_grid);
    auto* bandButtons = new QHBoxLayout;
    for (QPushButton* button : { m_add, m_delete, m_edit, m_calculateBase, m_calculateAll })
        bandButtons->addWidget(button);
    bandButtons->addStretch(1);
    bandLayout->addLayout(bandButtons);
    // Page 0 is the prompt and page 1 the band page. nodeChosen picks pages by these indexes, so
    // the order they are added in matters.
    m_right = new QStackedWidget(this);
    m_right->addWidget(prompt);
    m_right->addWidget(bandPage);

    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("lblPath"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree, 1);
    top->addWidget(m_right, 3);
    auto* bottom = okCancelRow(*this, false);
    bottom->insertWidget(0, m_path, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, &TFormTablesCalcEditor::nodeChosen);
    // Right-clicking empty space falls back to the current item; if there is none either,
    // ShowNodeMenu finds no node and returns.
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        QTreeWidgetItem* item = m_tree->itemAt(position);
        ShowNodeMenu(item ? item : m_tree->currentItem(), m_tree->viewport()->mapToGlobal(position));
    });
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TFormTablesCalcEditor::rowChosen);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { editBand(currentBand()); });
    // A null band asks the band editor for a new band rather than for an existing one.
    connect(m_add, &QPushButton::clicked, this, [this] { editBand(nullptr); });
    connect(m_edit, &QPushButton::clicked, this, [this] { editBand(currentBand()); });
    connect(m_delete, &QPushButton::clicked, this, &TFormTablesCalcEditor::deleteBand);
    connect(m_calculateBase, &QPushButton::clicked, this, [this] { calculateBase(false); });
    connect(m_calculateAll, &QPushButton::clicked, this, [this] { calculateBase(true); });

    // The tree shows the index; the listener keeps it in step with the edits.
    m_tables.BuildIndex();
    // Without a root the tree stays empty and nodeChosen shows the prompt page.
    if (TTableNode* root = m_tables.Index().Root()) {
        QTreeWidgetItem* rootItem = addNodeItem(nullptr, *root);
        // Only the root and its direct children are opened, so two levels are visible at first.
        m_tree->collapseAll();
        rootItem->setExpanded(true);
        for (int i = 0; i < rootItem->childCount(); ++i)
            rootItem->child(i)->setExpanded(true);
    }
    // Registered only after the tree is filled from the index, so later index events update the
    // items built here.
    m_tables.Index().SetListener(this);
    // With no current item this shows the prompt, blanks the path and disables the band buttons.
    nodeChosen();
    resize(900, 480);
    ScaleDialog(*this);
}

TFormTablesCalcEditor::~TFormTablesCalcEditor()
{
    // Unregistered before the discard, so no listener call made while the index goes away can
    // reach this dialog as it is destroyed.
    m_tables.Index().SetListener(nullptr);
    m_tables.DiscardIndex();
}

QTreeWidgetItem* TFormTablesCalcEditor::addNodeItem(QTreeWidgetItem* parent, TTableNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    item->setText(0, toQt(node.Text()));
    // The item keeps a raw node pointer, which nodeOf reads back. Items must therefore leave the
    // tree and m_items (NodeRemoving, TreeReset) before their nodes are freed.
    item->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&node)));
    // The map lets listener callbacks, which only get a node, find its item.
    m_items[&node] = item;
    for (const auto& child : node.Children())
        addNodeItem(item, *child);
    return item;
}

TTableNode* TFormTablesCalcEditor::nodeOf(const QTreeWidgetItem* item) const
{
    // A null item gives a null node, so callers can chain through without their own checks.
    return item ? reinterpret_cast<TTableNode*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

void TFormTablesCalcEditor::TreeReset()
{
    // The index was rebuilt under the editor: nothing it showed is valid any more.
    m_table = nullptr;
    m_items.clear();
    m_tree->clear();
    nodeChosen();
}

void TFormTablesCalcEditor::NodeAdded(TTableNode& node)
{
    const auto parent = m_items.find(node.Parent());
    // A node whose parent was never shown is ignored.
    if (parent == m_items.end())
        return;
    QTreeWidgetItem* item = addNodeItem(parent->second, node);
    // Making the new item current fires currentItemChanged, which runs nodeChosen for it.
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item);
}

void TFormTablesCalcEditor::NodeRenamed(TTableNode& node)
{
    if (const auto found = m_items.find(&node); found != m_items.end())
        found->second->setText(0, toQt(node.Text()));
    // Runs even when the renamed node is not in the tree, so the path label and grid are re-read
    // for whatever node is current.
    nodeChosen();
}

void TFormTablesCalcEditor::NodeRemoving(TTableNode& node)
{
    const auto found = m_items.find(&node);
    if (found == m_items.end())
        return;
    // The grid lets go of the table before its bands go with the subtree.
    m_table = nullptr;
    m_grid->setRowCount(0);
    QTreeWidgetItem* item = found->second;
    // Every descendant is erased from the map as well, because deleting the item also deletes its
    // child items, and the map must not keep pointers to them.
    std::vector<QTreeWidgetItem*> pending { item };
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        m_items.erase(nodeOf(next));
        for (int i = 0; i < next->childCount(); ++i)
            pending.push_back(next->child(i));
    }
    delete item;
}

void TFormTablesCalcEditor::ShowNodeMenu(QTreeWidgetItem* item, const QPoint& globalPosition)
{
    TTableNode* node = nodeOf(item);
    TBaseTableObject* object = node ? node->Object() : nullptr;
    if (!object)
        return;
    // The object is given its node before its menu is built and acted on.
    object->AttachNode(node);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("pmTables"));
    for (const TTableMenuItem& entry : object->Menu()) {
        QAction* action = menu.addAction(toQt(entry.Caption));
        // The action's kind travels as an int in the action data and is cast back in the switch
        // below.
        action->setData(static_cast<int>(entry.action));
    }
    QAction* chosen = menu.exec(globalPosition);
    // A menu closed without a choice returns null.
    if (!chosen)
        return;
    switch (static_cast<TTableMenuItem::Action>(chosen->data().toInt())) {
    case TTableMenuItem::Action::Add:
        report(object->AddChild(m_prompts));
        break;
    case TTableMenuItem::Action::Edit:
        report(object->EditName(m_prompts));
        break;
    case TTableMenuItem::Action::Delete:
        // The object is freed when the user confirms: it is not touched afterwards.
        report(object->DeleteSelf(m_prompts));
        nodeChosen();
        break;
    }
}

void TFormTablesCalcEditor::nodeChosen()
{
    TTableNode* node = nodeOf(m_tree->currentItem());
    TBaseTableObject* object = node ? node->Object() : nullptr;
    m_path->setText(object ? toQt(object->Path()) : QString());
    // Levels other than a table give null here, which shows the prompt page and an empty grid.
    m_table = dynamic_cast<TCalcTable*>(object);
    m_right->setCurrentIndex(m_table ? 1 : 0);
    redraw();
}

void TFormTablesCalcEditor::redraw()
{
    // The row is read before the grid is refilled so the same position stays selected, clamped to
    // the new count. With rows 0 to 4 and row 4 current, deleting one band leaves four rows and
    // selects row 3; a starting row of -1 selects row 0.
    const int row = m_grid->currentRow();
    const std::vector<TBandRow> rows = m_table ? BandRows(*m_table) : std::vector<TBandRow>();
    m_grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const TBandRow& band = rows[static_cast<size_t>(r)];
        // The open top shows MAX instead of a To amount, a zero step is left blank, and the
        // formula column is the only one not right-aligned.
        const QString texts[6]
            = { plain(band.From), band.OpenTop ? QStringLiteral("MAX") : plain(band.To), plain(band.Base),
                  plain(band.Percent), band.Step.isZero() ? QString() : plain(band.Step), toQt(band.Formula) };
        for (int c = 0; c < 6; ++c) {
            auto* cell = new QTableWidgetItem(texts[c]);
            if (c < 5)
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, cell);
        }
    }
    if (!rows.empty())
        m_grid->setCurrentCell(std::clamp(row, 0, static_cast<int>(rows.size()) - 1), 0);
    const bool hasBands = !rows.empty();
    // Add needs only a table, while Edit and both base calculations need a band. Delete is set in
    // rowChosen.
    m_add->setEnabled(m_table != nullptr);
    m_edit->setEnabled(hasBands);
    m_calculateBase->setEnabled(hasBands);
    m_calculateAll->setEnabled(hasBands);
    // Called directly so Delete follows the new rows even when the current cell does not change
    // and no signal fires.
    rowChosen();
}

TTableItem* TFormTablesCalcEditor::currentBand() const
{
    const int row = m_grid->currentRow();
    // Grid row r is taken as Items()[r], so BandRows must give one row per item in Items() order.
    if (!m_table || row < 0 || row >= static_cast<int>(m_table->Items().size()))
        return nullptr;
    return m_table->Items()[static_cast<size_t>(row)].get();
}

void TFormTablesCalcEditor::rowChosen()
{
    // The open top is where every table ends: it cannot be deleted.
    const TTableItem* band = currentBand();
    m_delete->setEnabled(band && !band->IsOpenTop());
}

void TFormTablesCalcEditor::editBand(TTableItem* band)
{
    if (!m_table)
        return;
    // Only an Ok is saved; the grid is redrawn either way.
    if (ShowTableItemEditor(this, *m_table, band, m_prompts, m_useKeypad))
        report(m_tables.SaveTables());
    redraw();
}

void TFormTablesCalcEditor::deleteBand()
{
    TTableItem* band = currentBand();
    // This check repeats the button's own state, so the open top cannot be deleted by any caller.
    if (!band || band->IsOpenTop())
        return;
    if (!m_prompts.confirm("Confirm", "Delete this table item?", TUserPrompts::Kind::Question, true))
        return;
    m_table->DeleteItem(band);
    report(m_tables.SaveTables());
    redraw();
}

void TFormTablesCalcEditor::calculateBase(bool all)
{
    if (!m_table)
        return;
    const int row = m_grid->currentRow();
    // With no current row, -1 becomes 0, so the first band's base amount is worked out. A failed
    // calculation is shown and not saved, while the redraw shows whatever the table now holds.
    const Status done = all ? CalculateAllBaseAmounts(*m_table)
                            : CalculateBaseAmount(*m_table, static_cast<size_t>(std::max(row, 0)));
    if (!done)
        report(done);
    else
        report(m_tables.SaveTables());
    redraw();
}

void TFormTablesCalcEditor::report(const Status& status)
{
    // A success is silent.
    if (!status)
        m_prompts.inform("Error", status.error(), TUserPrompts::Kind::Error);
}

void TFormTablesCalcEditor::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape both close the editor: every change is saved already.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowTablesEditor(
    QWidget* parent, TCalculatorTableManager& tables, TUserPrompts& prompts, const TKeypadSwitch& useKeypad)
{
    TFormTablesCalcEditor editor(tables, prompts, useKeypad, parent);
    editor.exec();
}

} // namespace pl::ui
