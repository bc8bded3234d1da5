#include "ui/shell/help_menu.h"

#include "qtcommon/help_viewer.h"
#include "qtcommon/qt_text.h"

#include <QAction>
#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <pugixml.hpp>

namespace pl::ui {

namespace {

int intAttribute(const pugi::xml_node& node, const char* name)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return -1;
    bool ok = false;
    const int value = QString::fromUtf8(attribute.value()).trimmed().toInt(&ok);
    return ok ? value : -1;
}

void readEntries(const pugi::xml_node& parent, std::vector<THelpEntry>& entries)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        THelpEntry entry;
        entry.caption = toQt(child.attribute("caption").value());
        entry.iconId = intAttribute(child, "iconid");
        entry.contextId = intAttribute(child, "contextid");
        readEntries(child, entry.children);
        entries.push_back(std::move(entry));
    }
}

void addEntries(QMenu& menu, QAction* before, const std::vector<THelpEntry>& entries, const QList<QIcon>& images)
{
    for (const THelpEntry& entry : entries) {
        const QIcon icon = entry.iconId >= 0 && entry.iconId < images.size() ? images[entry.iconId] : QIcon();
        if (!entry.children.empty()) {
            auto* submenu = new QMenu(entry.caption, &menu);
            submenu->setIcon(icon);
            addEntries(*submenu, nullptr, entry.children, images);
            menu.insertMenu(before, submenu);
            continue;
        }
        auto* action = new QAction(icon, entry.caption, &menu);
        action->setData(entry.contextId);
        const int context = entry.contextId;
        QObject::connect(action, &QAction::triggered, action, [context] { ShowHelpContext(context); });
        menu.insertAction(before, action);
    }
}

} // namespace

std::vector<THelpEntry> ReadHelpEntries(const std::string& helpFileName)
{
    std::vector<THelpEntry> entries;
    pugi::xml_document doc;
    if (!doc.load_file(helpFileName.c_str()))
        return entries;
    readEntries(doc.document_element(), entries);
    return entries;
}

QList<QIcon> CutHelpImages(const QString& bitmapFileName, int size)
{
    QList<QIcon> images;
    const QImage strip(bitmapFileName);
    if (strip.isNull() || size <= 0)
        return images;
    for (int top = 0; top + size <= strip.height(); top += size) {
        for (int left = 0; left + size <= strip.width(); left += size) {
            QPixmap piece = QPixmap::fromImage(strip.copy(left, top, size, size));
            piece.setMask(piece.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
            images << QIcon(piece);
        }
    }
    return images;
}

void BuildHelpMenu(QMenu& menu, const std::string& appFolder)
{
    const QDir conf(QDir(toQt(appFolder)).filePath(QStringLiteral("conf")));
    const QString helpFile = conf.filePath(QStringLiteral("help.xml"));
    const QString bitmap = conf.filePath(QStringLiteral("icons/help.bmp"));
    if (!QFileInfo(helpFile).isFile() || !QFileInfo(bitmap).isFile())
        return;
    const QList<QAction*> fixed = menu.actions();
    addEntries(
        menu, fixed.isEmpty() ? nullptr : fixed.first(), ReadHelpEntries(fromQt(helpFile)), CutHelpImages(bitmap));
}

} // namespace pl::ui
