/*
 * Supplies and paints the Home tab's property cards. TPropertyCardModel holds the TSummaryCard
 * list and answers Qt roles, loading each card's picture only when asked, through a cache keyed by
 * file name and checked against the file's change time. TPropertyCardDelegate draws each card from
 * top to bottom in the size set by SetCardSize, asking the model for the title, what-if flag,
 * picture, portfolio and address by role. MinimumHeight adds up the same parts in the same spacing
 * as paint.
 */
#include "ui/views/property_cards.h"

#include "qtcommon/qt_text.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace pl::ui {

namespace {

// Pictures are kept no larger than a card needs.
constexpr int kThumbnailSide = 480;
// Used for the card's inset (half on each side), its inner padding and the gaps between its parts.
constexpr int kMargin = 6;

} // namespace

const QColor TPropertyCardDelegate::WhatIfColour(0xFF, 0xFF, 0x80);

bool TPropertyCardModel::SetCards(std::vector<TSummaryCard> cards)
{
    // Equal cards leave the model alone, so no reset is signalled to attached views.
    if (cards == m_cards)
        return false;
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    return true;
}

int TPropertyCardModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant TPropertyCardModel::data(const QModelIndex& index, int role) const
{
    // An invalid index or a row past the end gives an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TSummaryCard& card = m_cards[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return toQt(card.Title);
    case Qt::ToolTipRole:
        return toQt(card.Title) + QStringLiteral("\n") + toQt(card.Address);
    case PortfolioTitleRole:
        return toQt(card.PortfolioTitle);
    case AddressRole:
        return toQt(card.Address);
    case PictureRole:
        return picture(card.Picture);
    case WhatIfRole:
        return card.WhatIf;
    case PortfolioIDRole:
        return toQt(card.PortfolioID);
    case PropertyIDRole:
        return toQt(card.PropertyID);
    default:
        return {};
    }
}

QPixmap TPropertyCardModel::picture(const std::filesystem::path& file) const
{
    // A card with no picture file gets a null pixmap, which paint skips.
    if (file.empty())
        return {};
    const QString name = QString::fromStdString(file.string());
    // The change time is part of the cache check, so a file rewritten since it was read is read
    // again.
    const QDateTime modified = QFileInfo(name).lastModified();
    const auto cached = m_thumbnails.constFind(name);
    if (cached != m_thumbnails.constEnd() && cached->Modified == modified)
        return cached->Picture;
    QImageReader reader(name);
    // Applies the orientation stored in the image, such as a rotated photo's, before any scaling.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // Example: a 4000x3000 photo becomes 480x360, while a 300x200 one is kept as it is. A failed
    // read stays null and is cached too, so it is not read again until the change time differs.
    if (!image.isNull() && (image.width() > kThumbnailSide || image.height() > kThumbnailSide))
        image = image.scaled(kThumbnailSide, kThumbnailSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    m_thumbnails.insert(name, { modified, pixmap });
    return pixmap;
}

int TPropertyCardDelegate::MinimumHeight(const QFont& font)
{
    QFont bold = font;
    bold.setBold(true);
    const int line = QFontMetrics(font).height();
    const int title = QFontMetrics(bold).height();
    const int picture = 3 * line;
    const int portfolio = line;
    const int address = 4 * line;
    // As the card is painted: its inset, the inner margins above and below, and the
    // gaps after the title, the picture and the portfolio.
    const int gaps = kMargin + 2 * kMargin + kMargin + kMargin + kMargin / 2;
    // Example: with a 15-pixel line and a 16-pixel bold title, the gaps are 6+12+6+6+3 = 33 and
    // the total is 33+16+45+15+60 = 169.
    return gaps + title + picture + portfolio + address;
}

QSize TPropertyCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // Every card has the same size, whatever the option or index.
    return m_size;
}

void TPropertyCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Saved and restored so that the pen, brush and font set here do not carry over to the next
    // item.
    painter->save();
    // Half a margin on each side, so neighbouring cards end up a full margin apart.
    const QRect card = option.rect.adjusted(kMargin / 2, kMargin / 2, -kMargin / 2, -kMargin / 2);
    const bool whatIf = index.data(TPropertyCardModel::WhatIfRole).toBool();
    painter->setPen(option.palette.color(QPalette::Mid));
    painter->setBrush(option.palette.color(QPalette::Base));
    // Shrunk by one pixel at the right and bottom so that the outline stays inside the card.
    painter->drawRect(card.adjusted(0, 0, -1, -1));
    QRect inner = card.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    // The title, bold, with the what-if mark beside it.
    QFont bold = option.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    QRect titleRect(inner.topLeft(), QSize(inner.width(), boldMetrics.height()));
    if (whatIf) {
        const QString mark = QStringLiteral(" What If ");
        const int markWidth = boldMetrics.horizontalAdvance(mark);
        // The mark sits flush with the right end of the title line; the title is then narrowed to
        // end a margin before it.
        const QRect markRect(titleRect.right() - markWidth + 1, titleRect.top(), markWidth, titleRect.height());
        painter->fillRect(markRect, WhatIfColour);
        painter->setFont(bold);
        painter->setPen(Qt::black);
        painter->drawText(markRect, Qt::AlignCenter, mark);
        titleRect.setRight(markRect.left() - kMargin);
    }
    painter->setFont(bold);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
        boldMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleRect.width()));
    inner.setTop(titleRect.bottom() + kMargin);

    // The picture, at most half the card high; it gives way to the portfolio and the
    // whole address, and is left out when that leaves it too small to make out.
    const QFontMetrics metrics(option.font);
    const QString address = index.data(TPropertyCardModel::AddressRole).toString();
    const int addressHeight
        = metrics.boundingRect(QRect(0, 0, inner.width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, address).height();
    const int textHeight = metrics.height() + kMargin / 2 + addressHeight;
    const QPixmap picture = index.data(TPropertyCardModel::PictureRole).value<QPixmap>();
    // The lesser of half the card less the title, and what is left after a margin, the portfolio
    // line, a half margin and the address. Example: a 240x240 rect, a 16-pixel bold line, a
    // 15-pixel line and two address lines give min(117-16, 200-6-48) = 101.
    const int pictureHeight = std::min(card.height() / 2 - titleRect.height(), inner.height() - kMargin - textHeight);
    // A picture that would be less than two text lines high is left out rather than drawn too
    // small.
    if (!picture.isNull() && pictureHeight >= 2 * metrics.height()) {
        const QPixmap scaled
            = picture.scaled(QSize(inner.width(), pictureHeight), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter->drawPixmap(inner.left() + (inner.width() - scaled.width()) / 2, inner.top(), scaled);
        // Moves down by the full pictureHeight, not the scaled height, so the text below sits in
        // the same place for wide and tall pictures.
        inner.setTop(inner.top() + pictureHeight + kMargin);
    }

    // The portfolio, then the address.
    painter->setFont(option.font);
    // The portfolio is drawn in the palette's placeholder colour, set apart from the address below
    // it.
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(QRect(inner.topLeft(), QSize(inner.width(), metrics.height())), Qt::AlignLeft,
        metrics.elidedText(
            index.data(TPropertyCardModel::PortfolioTitleRole).toString(), Qt::ElideRight, inner.width()));
    inner.setTop(inner.top() + metrics.height() + kMargin / 2);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, address);
    painter->restore();
}

} // namespace pl::ui
