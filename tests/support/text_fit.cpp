#include "support/text_fit.h"

#include "support/tab_walk.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <gtest/gtest.h>

namespace pl::test {

namespace {

// Where a text is cut: the widget (object name and class), what it shows and the room
// it has against the room it needs.
class CutTexts {
public:
    explicit CutTexts(std::string where)
        : m_where(std::move(where))
    {
    }
    // Fails when text in font needs more than room pixels. Nothing passes for being
    // shortened with "…": a title the program shortens on purpose (the property
    // selector's) is shortened to fit, and an amount or a label never is.
    void check(const QWidget& widget, const QString& part, const QString& text, const QFont& font, int room)
    {
        if (text.trimmed().isEmpty())
            return;
        const int needed = QFontMetrics(font).horizontalAdvance(text);
        if (needed <= room)
            return;
        ADD_FAILURE() << m_where << ": " << widget.objectName().toStdString() << " ("
                      << widget.metaObject()->className() << ")" << part.toStdString() << " \"" << text.toStdString()
                      << "\" needs " << needed << " px, has " << room;
    }
    // Each word of a wrapping text must fit on a line of its own.
    void checkWords(const QWidget& widget, const QString& text, const QFont& font, int room)
    {
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            check(widget, {}, word, font, room);
    }

private:
    std::string m_where;
};

void checkLabel(CutTexts& cuts, const QLabel& label)
{
    if (!label.pixmap().isNull() || label.text().isEmpty())
        return;
    const QString text = Qt::mightBeRichText(label.text()) || label.textFormat() == Qt::RichText
        ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
        : QString(label.text()).remove(QLatin1Char('&'));
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(label.indent(), 0);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (label.wordWrap())
            cuts.checkWords(label, line, label.font(), room);
        else
            cuts.check(label, {}, line, label.font(), room);
    }
}

void checkLineEdit(CutTexts& cuts, const QLineEdit& edit)
{
    // A field for long free text (a web address) scrolls it while it is typed and shows
    // it whole in its tip.
    if (edit.property("scrollsLongText").toBool() && !edit.isReadOnly()) {
        EXPECT_EQ(edit.toolTip(), edit.text()) << edit.objectName().toStdString();
        return;
    }
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    room = room.marginsRemoved(edit.textMargins());
    // The buttons inside the field (a calculator's) take their room from the text.
    for (const QToolButton* button : edit.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->isVisible())
            room.setRight(std::min(room.right(), button->geometry().left() - 1));
    // The field keeps a margin of two pixels on each side of its text.
    cuts.check(edit, {}, edit.text(), edit.font(), room.width() - 4);
}

void checkCombo(CutTexts& cuts, const QComboBox& combo)
{
    if (combo.isEditable())
        return;
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    const QRect room
        = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    cuts.check(combo, {}, combo.currentText(), combo.font(), room.width() - 4);
}

// A read-only text box (a contact's summary): each word of a wrapping box, each line of
// one that does not wrap, against the width of its page.
void checkTextBox(CutTexts& cuts, const QPlainTextEdit& box)
{
    if (!box.isReadOnly())
        return;
    const int room = box.viewport()->width() - 2 * static_cast<int>(box.document()->documentMargin());
    for (const QString& line : box.toPlainText().split(QLatin1Char('\n'))) {
        if (box.lineWrapMode() != QPlainTextEdit::NoWrap)
            cuts.checkWords(box, line, box.font(), room);
        else
            cuts.check(box, {}, line, box.font(), room);
    }
}

// The cells and headings of a table: each cell against its column (or the columns it
// spans), less the view's margins; a column past the right edge of a view that cannot
// scroll is cut too.
void checkTable(CutTexts& cuts, const QTableView& table)
{
    const QAbstractItemModel* model = table.model();
    if (!model)
        return;
    // The view draws a cell's text inside a focus margin on each side, and elides a text
    // that runs even a fraction of a pixel over its room: the rounded advance gets a pixel
    // more.
    const int margin = table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1;
    const int rounding = 1;
    const bool scrolls = table.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (table.isRowHidden(row))
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (table.isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QFont font = qvariant_cast<QFont>(index.data(Qt::FontRole)).resolve(table.font());
            int width = 0;
            for (int c = column; c < column + std::max(table.columnSpan(row, column), 1); ++c)
                width += table.columnWidth(c);
            const QString part = QStringLiteral(" cell %1,%2").arg(row).arg(column);
            if (!scrolls && table.columnViewportPosition(column) + width > table.viewport()->width() + 1)
                width = table.viewport()->width() - table.columnViewportPosition(column);
            if (table.wordWrap())
                for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    cuts.check(table, part, word, font, width - 2 * margin - rounding);
            else
                for (const QString& line : text.split(QLatin1Char('\n')))
                    cuts.check(table, part, line, font, width - 2 * margin - rounding);
        }
    }
    const QHeaderView* header = table.horizontalHeader();
    if (!header->isVisible())
        return;
    const int headerMargin = table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString text = model->headerData(column, Qt::Horizontal).toString();
        for (const QString& line : text.split(QLatin1Char('\n')))
            cuts.check(table, QStringLiteral(" heading %1").arg(column), line, header->font(),
                header->sectionSize(column) - 2 * headerMargin);
    }
}

// The items of a list or the first column of a tree: each text beside its icon and
// indentation, against the view's width where it cannot scroll sideways, else against
// the column.
void checkItemView(CutTexts& cuts, const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto* list = qobject_cast<const QListView*>(&view);
    if (list && list->viewMode() == QListView::IconMode)
        return; // icon views wrap their captions under the icon
    const bool scrolls = view.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            if (tree && tree->isRowHidden(row, parent))
                continue;
            const QRect rect = view.visualRect(index);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!text.isEmpty() && rect.isValid()) {
                const QFont font = qvariant_cast<QFont>(index.data(Qt::FontRole)).resolve(view.font());
                int room = rect.width();
                if (!scrolls)
                    room = std::min(room, view.viewport()->width() - rect.left());
                if (!index.data(Qt::DecorationRole).isNull())
                    room -= view.iconSize().isValid() ? view.iconSize().width() + 4 : 20;
                if ((index.flags() & Qt::ItemIsUserCheckable) != 0)
                    room -= view.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &view) + 4;
                cuts.check(view, QStringLiteral(" item %1").arg(row), text, font, room - 2 * margin - 1);
            }
            if (tree && tree->isExpanded(index))
                walk(index, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
}

} // namespace

void ExpectNothingCut(const std::string& where, QWidget& root)
{
    CutTexts cuts(where);
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->window() != root.window())
            continue;
        // A combo's own line and a spin box's are read with their owner.
        if (qobject_cast<QComboBox*>(widget->parentWidget()) || qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
            continue;
        if (const auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(cuts, *label);
        else if (const auto* edit = qobject_cast<QLineEdit*>(widget))
            checkLineEdit(cuts, *edit);
        else if (const auto* combo = qobject_cast<QComboBox*>(widget))
            checkCombo(cuts, *combo);
        else if (const auto* table = qobject_cast<QTableView*>(widget))
            checkTable(cuts, *table);
        else if (const auto* box = qobject_cast<QPlainTextEdit*>(widget))
            checkTextBox(cuts, *box);
        else if (const auto* items = qobject_cast<QAbstractItemView*>(widget))
            checkItemView(cuts, *items);
    }
}

void ExpectNothingCutOnEveryTab(const std::string& where, QWidget& root)
{
    pl::test::withEveryTabInFront(
        root, [](const QTabWidget& tabs) { return tabs.isVisible(); },
        [&](const std::string& state) { ExpectNothingCut(where + state, root); });
}

void ExpectComboWhole(const std::string& where, const QComboBox& combo)
{
    CutTexts cuts(where);
    checkCombo(cuts, combo);
}

} // namespace pl::test
