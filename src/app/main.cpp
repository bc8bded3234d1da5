#include "ui/shell/main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Proplens");
    QApplication::setOrganizationName("CorvalenDesigns");
    pl::ui::TFormPlensMain window;
    window.show();
    return QApplication::exec();
}
