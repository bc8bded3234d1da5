// The property pages and the Home tab as a screen reader reads them: every control the
// keyboard reaches has a name of its own, at both screen sizes the program fits.
#include "support/program_folder.h"
#include "support/qt_application.h"
#include "support/scripted_prompts.h"
#include "support/tab_walk.h"
#include "support/widget_lookup.h"
#include "ui/shell/main_window.h"
#include "ui/views/calculator_frame.h"
#include "ui/views/portfolio_frame.h"

#include <QAccessible>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using pl::test::child;
using pl::ui::TCalculatorFrame;
using pl::ui::TFormPlensMain;

// What a screen reader announces for the widget: its accessible name. A combo box on
// this platform reports its current text as its name and is introduced by its label
// (the label relation), or by the name it was given.
QString spokenName(QWidget& widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    if (!face)
        return {};
    if (face->role() == QAccessible::ComboBox) {
        if (!widget.accessibleName().isEmpty())
            return widget.accessibleName();
        const auto labels = face->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.front().first->text(QAccessible::Name).trimmed();
    }
    return face->text(QAccessible::Name).trimmed();
}

// Whether widget lies inside one of the property's pages (a box named "ts...").
bool onAPage(const QWidget& widget, const QWidget& top)
{
    for (const QWidget* up = widget.parentWidget(); up && up != &top; up = up->parentWidget())
        if (qobject_cast<const QScrollArea*>(up) && up->objectName().startsWith(QStringLiteral("ts")))
            return true;
    return false;
}

// The controls of root the keyboard can reach (the pages' own controls left out with
// skipPages), by what a screen reader says for them; each control as "objectName
// (class)" for the failure messages. A tab bar's tabs count one by one.
std::map<QString, std::vector<QString>> namesOf(QWidget& root, bool skipPages, std::vector<QString>& unnamed)
{
    std::map<QString, std::vector<QString>> byName;
    const auto note = [&](const QString& name, const QString& control) {
        if (name.isEmpty())
            unnamed.push_back(control);
        else
            byName[name].push_back(control);
    };
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || widget->isHidden())
            continue;
        if (skipPages && onAPage(*widget, root))
            continue;
        // A combo box's list lives in a pop-up window of its own, read with the combo.
        if (widget->window() != root.window())
            continue;
        // Parts of a compound control (a spin box's line, a scroll area's viewport)
        // are read with their owner.
        if (widget->focusProxy() || qobject_cast<QAbstractScrollArea*>(widget->parentWidget()))
            continue;
        const QString control = widget->objectName() + QStringLiteral(" (") + widget->metaObject()->className() + ')';
        if (qobject_cast<QTabBar*>(widget)) {
            QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(widget);
            for (int i = 0; bar && i < bar->childCount(); ++i)
                if (QAccessibleInterface* tab = bar->child(i); tab && tab->role() == QAccessible::PageTab)
                    note(
                        tab->text(QAccessible::Name).trimmed(), control + QStringLiteral(" tab ") + QString::number(i));
            continue;
        }
        note(spokenName(*widget), control);
    }
    return byName;
}

void expectNamesInThisState(const std::string& where, QWidget& root, bool skipPages)
{
    std::vector<QString> unnamed;
    const auto byName = namesOf(root, skipPages, unnamed);
    for (const QString& control : unnamed)
        ADD_FAILURE() << where << ": " << control.toStdString() << " has no name";
    for (const auto& [name, controls] : byName)
        if (controls.size() > 1)
            ADD_FAILURE() << where << ": \"" << name.toStdString() << "\" names " << controls.size()
                          << " controls: " << controls[0].toStdString() << ", " << controls[1].toStdString();
}

// Checks root as shown, then with each tab of each tab widget inside it in front, so
// controls on tabs not shown at first are read too.
void expectNamesOfTheirOwn(const std::string& where, QWidget& root, bool skipPages)
{
    pl::test::withEveryTabInFront(
        root, [&](const QTabWidget& tabs) { return !(skipPages && onAPage(tabs, root)); },
        [&](const std::string& state) { expectNamesInThisState(where + state, root, skipPages); });
}

class AccessibleNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        pl::test::ensureApplication();
        folder.writeOptions({ { "DPIWarn", "0" }, { "ConfirmExit", "0" } });
        folder.write("data/20200101000000.xml",
            pl::test::readFile(std::string(PL_SHIPPED_DIR) + "/samples/Sample portfolio.xml"));
    }

    // Checks the Home tab, the portfolio's own controls and each page of its property.
    void checkEveryPage(const QSize& screen)
    {
        TFormPlensMain window(folder.path(), &prompts);
        window.resize(screen);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto& base = child<QTabWidget>(window, "pcBase");
        expectNamesOfTheirOwn("Home", *base.widget(0), false);
        base.setCurrentIndex(1);
        QApplication::processEvents();
        auto& frame = *qobject_cast<pl::ui::TPortfolioFrame*>(base.widget(1));
        expectNamesOfTheirOwn("Portfolio", frame, true);
        const char* const pageNames[] = { "Details", "Budget", "Actual", "History", "Projection" };
        for (int page = TCalculatorFrame::Details; page <= TCalculatorFrame::Projection; ++page) {
            frame.Calculator().SetCurrentPage(page);
            QApplication::processEvents();
            const std::string box = std::string("ts") + pageNames[page];
            expectNamesOfTheirOwn(pageNames[page], *child<QScrollArea>(frame, box.c_str()).widget(), false);
        }
    }

    pl::test::ProgramFolder folder;
    pl::test::ScriptedPrompts prompts;
};

TEST_F(AccessibleNames, EveryControlHasANameOfItsOwnOnALargeScreen)
{
    checkEveryPage(QSize(1280, 1024));
}

TEST_F(AccessibleNames, EveryControlHasANameOfItsOwnOnASmallScreen)
{
    checkEveryPage(QSize(1024, 700));
}

} // namespace
