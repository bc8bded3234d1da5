#pragma once

#include "core/platform/result.h"
#include "core/platform/user_prompts.h"
#include "core/tables/table_tree.h"
#include "ui/widgets/number_edit.h"

#include <QDialog>

#include <map>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace pl {
class TCalcTable;
class TCalculatorTableManager;
class TTableItem;
} // namespace pl

namespace pl::ui {

// The tables editor: the hierarchy as a tree (its context menu adds, renames and
// deletes levels), and the bands of the table chosen in it (added, edited and deleted
// through the band editor, base amounts worked out from the bands before). Every
// change is saved at once; a failed save is shown.
class TFormTablesCalcEditor : public QDialog, private TTableTreeListener {
public:
    TFormTablesCalcEditor(
        TCalculatorTableManager& tables, TUserPrompts& prompts, TKeypadSwitch useKeypad, QWidget* parent = nullptr);
    ~TFormTablesCalcEditor() override;

    // The node's context menu, as right-clicking it shows it (for tests and the
    // keyboard's menu key).
    void ShowNodeMenu(QTreeWidgetItem* item, const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TreeReset() override;
    void NodeAdded(TTableNode& node) override;
    void NodeRenamed(TTableNode& node) override;
    void NodeRemoving(TTableNode& node) override;

    QTreeWidgetItem* addNodeItem(QTreeWidgetItem* parent, TTableNode& node);
    TTableNode* nodeOf(const QTreeWidgetItem* item) const;
    void nodeChosen();
    void redraw();
    void rowChosen();
    // The band of the grid's current row; none without one.
    TTableItem* currentBand() const;
    void editBand(TTableItem* band);
    void deleteBand();
    void calculateBase(bool all);
    void report(const Status& status);

    TCalculatorTableManager& m_tables;
    TUserPrompts& m_prompts;
    TKeypadSwitch m_useKeypad;
    QTreeWidget* m_tree;
    QStackedWidget* m_right;
    QTableWidget* m_grid;
    QLabel* m_path;
    QPushButton* m_add;
    QPushButton* m_delete;
    QPushButton* m_edit;
    QPushButton* m_calculateBase;
    QPushButton* m_calculateAll;
    // The table whose bands the grid shows; none while another level is chosen.
    TCalcTable* m_table = nullptr;
    std::map<const TTableNode*, QTreeWidgetItem*> m_items;
};

// Shows the tables editor modally.
void ShowTablesEditor(
    QWidget* parent, TCalculatorTableManager& tables, TUserPrompts& prompts, const TKeypadSwitch& useKeypad = {});

} // namespace pl::ui
