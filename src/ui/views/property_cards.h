#pragma once

#include "core/reports/master_summary.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <vector>

namespace pl::ui {

// The Home tab's cards, one per property: title, portfolio, address and first picture,
// with the IDs that find the property again. Pictures are read once per file and
// change time.
class TPropertyCardModel : public QAbstractListModel {
public:
    enum Role {
        PortfolioTitleRole = Qt::UserRole + 1,
        AddressRole,
        PictureRole,
        WhatIfRole,
        PortfolioIDRole,
        PropertyIDRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the cards; returns false and changes nothing when they are the same.
    bool SetCards(std::vector<TSummaryCard> cards);
    const std::vector<TSummaryCard>& Cards() const { return m_cards; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QPixmap picture(const std::filesystem::path& file) const;

    struct TThumbnail {
        QDateTime Modified;
        QPixmap Picture;
    };
    std::vector<TSummaryCard> m_cards;
    mutable QHash<QString, TThumbnail> m_thumbnails;
};

// Paints a card: the bold title with a "What If" mark on the what-if colour, the
// picture (at most half the card's height), the portfolio and the address.
class TPropertyCardDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The size of every card; the list sets it to a third of its width.
    void SetCardSize(const QSize& size) { m_size = size; }
    // The least height a card needs in font: its title, a small picture, the portfolio
    // and four lines of address.
    static int MinimumHeight(const QFont& font);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The what-if colour that marks a card.
    static const QColor WhatIfColour;

private:
    QSize m_size { 240, 240 };
};

} // namespace pl::ui
