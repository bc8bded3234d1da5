#include "ui/shell/main_window.h"

#include <QLabel>

namespace pl::ui {

TFormPlensMain::TFormPlensMain(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("FormPlensMain");
    setWindowTitle("Proplens");
    // Client area before the window is fitted to the screen.
    resize(1018, 576);
    auto* home = new QLabel(tr("Welcome to Proplens."), this);
    home->setAlignment(Qt::AlignCenter);
    setCentralWidget(home);
}

} // namespace pl::ui
