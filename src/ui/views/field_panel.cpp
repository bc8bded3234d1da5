/*
 * Builds the captioned rows of a property panel in a three-column grid: caption, field, and an
 * optional extra control, with a lone field spanning both right-hand columns. Each row links its
 * focusable controls into the panel's Tab chain in the order AddRow, AddWide and AddFigure are
 * called. It also fills any empty accessible name or description from the caption, the spoken
 * prefix and the hint. Free helpers make the figure edits and cost-type combos the rows take, the
 * column separator and the reduced page font.
 */
#include "ui/views/field_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace pl::ui {

TFieldPanel::TFieldPanel(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(4, 2, 4, 2);
    m_grid->setVerticalSpacing(2);
    m_grid->setHorizontalSpacing(4);
    // Only column 1, the fields, takes spare width; captions and extras keep their own size.
    m_grid->setColumnStretch(1, 1);
}

QWidget* TFieldPanel::AddRow(const QString& caption, QWidget* field, QWidget* extra, const QString& hint)
{
    auto* label = new QLabel(caption, this);
    // Long captions wrap rather than widen the column; on a small screen sooner, so the
    // four columns of the Budget page fit without scrolling sideways.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const bool small = screen && screen->availableGeometry().width() < 1200;
    // The count includes any '&'. A caption of 11 characters such as "Legal Costs" never wraps;
    // one of 16 wraps only on a screen under 1200 pixels wide.
    label->setWordWrap(caption.size() > (small ? 14 : 18));
    label->setBuddy(field);
    if (!hint.isEmpty()) {
        label->setToolTip(hint);
        // The caption always takes the hint, but a tooltip the field already has is kept.
        if (field->toolTip().isEmpty())
            field->setToolTip(hint);
    }
    // The caption without its wrapping and mnemonic, named as the page reads it.
    QString spoken = QString(caption).remove(QLatin1Char('&')).simplified();
    if (!m_spokenPrefix.isEmpty() && !spoken.isEmpty())
        spoken = m_spokenPrefix + QLatin1Char(' ') + spoken.front().toLower() + spoken.mid(1);
    if (field->accessibleName().isEmpty() && !spoken.isEmpty())
        field->setAccessibleName(spoken);
    // Without a hint the field's own tooltip, possibly set before this call, becomes its
    // description.
    if (field->accessibleDescription().isEmpty())
        field->setAccessibleDescription(hint.isEmpty() ? field->toolTip() : hint);
    // An extra that takes no focus, a plain label say, is given no name.
    if (extra && extra->focusPolicy() != Qt::NoFocus && extra->accessibleName().isEmpty())
        extra->setAccessibleName(spoken + QStringLiteral(" paid from"));
    m_grid->addWidget(label, m_rows, 0);
    // Field before extra, so Tab moves left to right within the row.
    chainTab(field);
    chainTab(extra);
    if (extra) {
        m_grid->addWidget(field, m_rows, 1);
        m_grid->addWidget(extra, m_rows, 2);
    } else {
        m_grid->addWidget(field, m_rows, 1, 1, 2);
    }
    ++m_rows;
    return field;
}

void TFieldPanel::chainTab(QWidget* next)
{
    // Tab follows the reading order, row by row and left to right, whatever order the
    // controls were made in.
    if (!next || next->focusPolicy() == Qt::NoFocus)
        return;
    // The panel's first focusable control starts the chain and is not linked to anything before
    // it.
    if (m_lastInOrder)
        QWidget::setTabOrder(m_lastInOrder, next);
    m_lastInOrder = next;
}

QWidget* TFieldPanel::AddWide(QWidget* field)
{
    chainTab(field);
    // Spans all three columns and uses up a row number just as AddRow does.
    m_grid->addWidget(field, m_rows++, 0, 1, 3);
    return field;
}

TFigureEdit* TFieldPanel::AddFigure(
    const QString& caption, const char* name, const QString& hint, TNumberRules rules, QWidget* extra)
{
    TFigureEdit* edit = MakeFigure(name, rules, this);
    AddRow(caption, edit, extra, hint);
    return edit;
}

TFigureEdit* MakeFigure(const char* name, TNumberRules rules, QWidget* parent)
{
    auto* edit = new TFigureEdit(rules, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox* MakeCostTypeCombo(const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems({ QStringLiteral("Cash"), QStringLiteral("Loan"), QStringLiteral("Equity") });
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return combo;
}

QFrame* ColumnSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QFont PageFont(const QWidget& window)
{
    QFont smaller = window.font();
    // A 10-point window font gives 8.5 points; an 8-point one gives 6.8, raised to the 7-point
    // floor.
    smaller.setPointSizeF(std::max(7.0, window.font().pointSizeF() * 0.85));
    return smaller;
}

void UsePageFont(QWidget& page)
{
    // A page with no window, or that is its own window, keeps its font; the font is set only when
    // the size differs, so repeated calls leave it alone.
    if (const QWidget* top = page.window(); top && top != &page) {
        const QFont smaller = PageFont(*top);
        if (page.font().pointSizeF() != smaller.pointSizeF())
            page.setFont(smaller);
    }
}

void ShowComboIndex(QComboBox& combo, int index)
{
    // The blocker mutes every signal of the combo until return, so no currentIndexChanged handler
    // runs.
    const QSignalBlocker quiet(combo);
    combo.setCurrentIndex(index);
}

} // namespace pl::ui
