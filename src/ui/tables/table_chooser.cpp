#include "ui/tables/table_chooser.h"

#include "core/tables/calc_table.h"
#include "qtcommon/qt_text.h"

#include <QComboBox>
#include <QFormLayout>

#include <algorithm>
#include <functional>
#include <vector>

namespace pl::ui {

namespace {

const char* const kCaptions[4] = { "Country", "Calculator", "Region", "Type" };
const char* const kNames[4] = { "cbCountry", "cbCalculator", "cbRegion", "cbType" };

} // namespace

TTableChooser::TTableChooser(TBaseTableObject& root, Order order, QWidget* parent)
    : QWidget(parent)
    , m_root(root)
    , m_order(order)
{
    m_form = new QFormLayout(this);
    m_form->setContentsMargins(0, 0, 0, 0);
    for (int level = 0; level < 4; ++level) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(kNames[level]));
        list->setMinimumContentsLength(24);
        m_form->addRow(QString::fromLatin1(kCaptions[level]), list);
        m_lists[level] = list;
        connect(list, &QComboBox::currentIndexChanged, this, [this, level] { chosenAt(level); });
    }
    // Each list is as wide as the longest name anywhere at its level, so no name is cut
    // and the dialog keeps its width while the lists below a choice refill.
    int longest[4] = { 24, 24, 24, 24 };
    const std::function<void(const TBaseTableObject&, int)> measure = [&](const TBaseTableObject& node, int level) {
        if (level >= 4)
            return;
        for (const auto& child : node.List()) {
            longest[level] = std::max(longest[level], static_cast<int>(toQt(child->DisplayName()).size()));
            measure(*child, level + 1);
        }
    };
    measure(m_root, 0);
    for (int level = 0; level < 4; ++level)
        m_lists[level]->setMinimumContentsLength(longest[level]);
    fill(0);
    // Nothing is chosen until the user or a remembered text chooses a country.
    m_filling = true;
    m_lists[0]->setCurrentIndex(-1);
    m_filling = false;
    chosenAt(0);
}

void TTableChooser::InsertRow(int row, const QString& caption, QWidget* field)
{
    field->setParent(this);
    m_form->insertRow(row, caption, field);
}

TBaseTableObject* TTableChooser::chosen(int level) const
{
    const TBaseTableObject* parent = level == 0 ? &m_root : chosen(level - 1);
    const int entry = m_lists[level]->currentIndex();
    if (!parent || entry < 0)
        return nullptr;
    const size_t position = m_lists[level]->itemData(entry).toULongLong();
    return position < parent->List().size() ? parent->List()[position].get() : nullptr;
}

void TTableChooser::fill(int level)
{
    QComboBox* list = m_lists[level];
    const TBaseTableObject* parent = level == 0 ? &m_root : chosen(level - 1);
    std::vector<size_t> positions;
    if (parent) {
        for (size_t i = 0; i < parent->List().size(); ++i)
            positions.push_back(i);
    }
    if (parent && m_order == Order::Alphabetical) {
        std::stable_sort(positions.begin(), positions.end(), [parent](size_t a, size_t b) {
            return toQt(parent->List()[a]->DisplayName())
                       .compare(toQt(parent->List()[b]->DisplayName()), Qt::CaseInsensitive)
                < 0;
        });
    }
    m_filling = true;
    list->clear();
    for (size_t position : positions)
        list->addItem(toQt(parent->List()[position]->DisplayName()), QVariant::fromValue<qulonglong>(position));
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    m_filling = false;
}

void TTableChooser::chosenAt(int level)
{
    if (m_filling)
        return;
    for (int next = level + 1; next < 4; ++next)
        fill(next);
    if (m_onTableChanged)
        m_onTableChanged();
}

void TTableChooser::Restore(const TTableChoice& choice, bool ignoreCase)
{
    const std::string* names[4] = { &choice.Country, &choice.Calculator, &choice.Region, &choice.Type };
    for (int level = 0; level < 4; ++level) {
        QComboBox* list = m_lists[level];
        int found = -1;
        for (int i = 0; i < list->count() && found < 0; ++i) {
            if (list->itemText(i).compare(toQt(*names[level]), ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive)
                == 0)
                found = i;
        }
        list->setCurrentIndex(found);
        if (found < 0) {
            // The rest of the choice no longer exists: nothing is chosen below.
            for (int next = level + 1; next < 4; ++next)
                m_lists[next]->setCurrentIndex(-1);
            break;
        }
    }
}

TCalcTable* TTableChooser::Table() const
{
    return dynamic_cast<TCalcTable*>(chosen(3));
}

TTableChoice TTableChooser::Choice() const
{
    return { fromQt(m_lists[0]->currentText()), fromQt(m_lists[1]->currentText()), fromQt(m_lists[2]->currentText()),
        fromQt(m_lists[3]->currentText()) };
}

} // namespace pl::ui
