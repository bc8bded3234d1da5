#pragma once

#include "core/tables/table_choice.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QFormLayout;

namespace pl {
class TBaseTableObject;
class TCalcTable;
} // namespace pl

namespace pl::ui {

// The four cascading lists that choose a table: "Country", then that country's
// "Calculator", that calculator's "Region" and that region's "Type". Choosing an
// entry fills the next list and chooses its first entry, so one choice reaches a
// table. Each entry carries its position in the hierarchy, so tables of the same
// name are told apart. The hierarchy must not change while the chooser is shown.
class TTableChooser : public QWidget {
public:
    // Alphabetical lists are sorted ignoring letter case; otherwise the entries keep
    // the order of the hierarchy.
    enum class Order { Alphabetical, Hierarchy };

    TTableChooser(TBaseTableObject& root, Order order, QWidget* parent = nullptr);

    // Chooses each remembered name in turn (exactly, or ignoring letter case). A name
    // not in its list leaves that list and the ones after it without a choice.
    void Restore(const TTableChoice& choice, bool ignoreCase);
    // The chosen table; none while the lists do not reach one.
    TCalcTable* Table() const;
    // The names the four lists show.
    TTableChoice Choice() const;
    // Called after every change of the chosen table (or of its absence).
    void SetOnTableChanged(std::function<void()> handler) { m_onTableChanged = std::move(handler); }
    // Adds a captioned row above (at 0) or below (-1) the four lists, so the fields
    // around them line up with them.
    void InsertRow(int row, const QString& caption, QWidget* field);

private:
    // The object the list's current entry stands for, found below parent.
    TBaseTableObject* chosen(int level) const;
    // Fills the list of level with the children of the object chosen one level up
    // and chooses the first entry (none when the level above has no choice).
    void fill(int level);
    void chosenAt(int level);

    TBaseTableObject& m_root;
    Order m_order;
    QFormLayout* m_form;
    QComboBox* m_lists[4] = {};
    bool m_filling = false;
    std::function<void()> m_onTableChanged;
};

} // namespace pl::ui
