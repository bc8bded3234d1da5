#include "support/qt_application.h"

#include <QApplication>

#include <string>

namespace pl::test {

void ensureApplication(const char* name)
{
    if (QApplication::instance())
        return;
    // QApplication keeps argc and argv for its whole life, so they live as long.
    static std::string program;
    program = name;
    static int argc = 1;
    static char* argv[] = { program.data(), nullptr };
    // Left to the end of the process: its windows are gone by then, and destroying it
    // among the other statics would outlive Qt's own.
    new QApplication(argc, argv);
}

} // namespace pl::test
