// bench_startup_window: the program's start-up up to its shown main window, on a given
// program folder, then an immediate end (nothing saved, nothing torn down), for the
// start-up benchmark of bench_ui.
// Usage: bench_startup_window PROGRAM_FOLDER
// Exits 0 once the window is exposed with at least one portfolio tab, 1 otherwise.
#include "qtcommon/single_instance.h"
#include "ui/shell/main_window.h"
#include "ui/shell/session_preload.h"
#include "ui/shell/splash_window.h"
#include "ui/shell/tool_tips.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const std::string appFolder = argv[1];
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Proplens"));
    QApplication::setOrganizationName(QStringLiteral("CorvalenDesigns"));

    // The same steps as the program's own start, in the same order.
    pl::ui::TSingleInstance instance(appFolder);
    if (!instance.Claim())
        return 1;
    // The portfolio files are read on the second core while the splash shows.
    pl::ui::StartSessionPreload(appFolder);
    pl::ui::TFormSplash::ShowSplash(pl::ui::TFormSplash::Mode::Loading);
    QApplication::processEvents();
    pl::ui::ApplyToolTipTiming(app);

    pl::ui::TFormPlensMain window(appFolder);
    window.show();
    const bool shown = QTest::qWaitForWindowExposed(&window) && window.PortfolioCount() > 0;
    std::_Exit(shown ? 0 : 1);
}
