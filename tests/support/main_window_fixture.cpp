#include "support/main_window_fixture.h"

#include "support/qt_application.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QTest>

namespace pl::test {

bool showActive(QWidget& window, bool activate)
{
    window.show();
    if (activate)
        window.activateWindow();
    return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

void MainWindowTest::SetUp()
{
    ensureApplication();
}

void MainWindowTest::open(bool activate)
{
    open(folder, activate);
}

void MainWindowTest::open(const ProgramFolder& other, bool activate)
{
    window = std::make_unique<ui::TFormPlensMain>(other.path(), &prompts, &files);
    ASSERT_TRUE(showActive(*window, activate));
}

QTabWidget& MainWindowTest::base() const
{
    return child<QTabWidget>(*window, "pcBase");
}

ui::TPortfolioFrame& MainWindowTest::portfolioFrame(int index) const
{
    return *qobject_cast<ui::TPortfolioFrame*>(base().widget(index));
}

void MainWindowTest::settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

} // namespace pl::test
