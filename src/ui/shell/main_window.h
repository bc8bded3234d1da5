#pragma once

#include <QMainWindow>

namespace pl::ui {

// The main program's window. Companion programs find it through the program
// folder's local server rather than by window class.
class TFormPlensMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPlensMain(QWidget* parent = nullptr);
};

} // namespace pl::ui
