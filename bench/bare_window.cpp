// bench_bare_window: the yardstick of the start-up benchmark, a bare Qt Widgets
// program that shows an empty main window and ends as soon as it is exposed, the same
// way bench_startup_window ends.
#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    std::_Exit(QTest::qWaitForWindowExposed(&window) ? 0 : 1);
}
