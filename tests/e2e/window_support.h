#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

#include "../cli/json_value.h"

namespace pl::test {

// The child of parent (at any depth) of type T with that object name; throws naming
// it when there is none.
template <class T> T& child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        throw std::runtime_error(std::string("no child named ") + name);
    return *found;
}

// Saves a picture of the window as NAME-WIDTHxHEIGHT.png (the screen's size) in the
// folder PL_SCREENSHOTS names; nothing without it.
inline void screenshot(QWidget& window, const char* name)
{
    if (const char* shots = std::getenv("PL_SCREENSHOTS")) {
        const QSize screen = window.screen()->size();
        window.grab().save(QStringLiteral("%1/%2-%3x%4.png")
                               .arg(QString::fromLocal8Bit(shots), QLatin1String(name))
                               .arg(screen.width())
                               .arg(screen.height()));
    }
}

// Scrolls the field into view, clicks into it and types text over what it shows,
// leaving the focus in it.
inline void clickAndType(QLineEdit& field, const QString& text)
{
    for (QWidget* up = field.parentWidget(); up; up = up->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(up))
            box->ensureWidgetVisible(&field);
    QApplication::processEvents();
    QTest::mouseClick(&field, Qt::LeftButton, {}, field.rect().center());
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
}

// A user's click on a tab of a tab bar.
inline void clickTab(QTabBar& tabs, int index)
{
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(index).center());
    QApplication::processEvents();
}

#ifdef PL_CLI_PATH
// The JSON proplens-cli prints for args; the test fails when it does not exit with 0.
inline std::optional<TJson> cliJson(const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(PL_CLI_PATH), args);
    process.waitForFinished(30000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return parseJson(process.readAllStandardOutput().toStdString());
}
#endif

} // namespace pl::test
