#pragma once

#include "core/reports/report_table.h"

#include <QTableWidget>

namespace pl::ui {

// How one cell of a figure grid looks.
struct TCellLook {
    bool Bold = false;
    bool Italic = false;
    // Red text: the row's rule flags the value.
    bool Red = false;
    // A risk test's verdict: lime for a pass, red for a fail, none when blank.
    TVerdict Verdict = TVerdict::None;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
};

// A read-only grid of figures as the summaries, reports and history show them: title
// rows spanning columns, bold and italic rows, red values, lime and red verdicts, and
// hints on the label cells. It takes no focus and no selection and shows no headers or
// scroll bars; its rows share its height.
class TFigureGrid : public QTableWidget {
public:
    TFigureGrid(int rows, int columns, QWidget* parent = nullptr);

    // Text spanning span columns from column, bold and centred.
    void SetTitle(int row, int column, int span, const QString& text);
    void SetCell(int row, int column, const QString& text, const TCellLook& look = {});
    // A hint on a label cell, shown as its tool tip.
    void SetHint(int row, int column, const QString& hint);
    // The text of a cell ("" for none).
    QString CellText(int row, int column) const;

    // The widths of the columns as fractions of the grid's width (the last takes the
    // rest); kept on every resize.
    void SetColumnShares(const QList<double>& shares);

    static const QColor PassColour;
    static const QColor FailColour;
    static const QColor NegativeColour;

    // As wide as the widest text of each column needs.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width each column's widest text needs, margins included.
    QList<int> neededWidths() const;
    void fitColumns();
    // Fits the columns once the current fill is done.
    void fitSoon();
    void fitRows();

    QList<double> m_shares;
    int m_hintedWidth = -1;
    bool m_fitPending = false;
};

} // namespace pl::ui
