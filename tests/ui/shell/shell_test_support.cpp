/*
 * Helpers the shell tests share. The first is one offscreen QApplication, made on first need. The
 * second walks chosen tab widgets, brings each tab to the front in turn and runs a check there.
 * The third, BoxAnswerer, polls for an open message box, records its text and clicks an answer.
 * Its polling works because timers also fire inside the nested event loop that a modal box runs.
 */
#include "shell_test_support.h"

#include "core/model/calculator_data.h"
#include "core/store/properties_dao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <stdlib.h>

namespace pl::test {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    // QApplication keeps references to argc and argv, so both are static and outlive it.
    static int argc = 1;
    static char name[] = "test_ui_shell";
    static char* argv[] = { name, nullptr };
    // Lives until the program ends.
    new QApplication(argc, argv);
}

void withEveryTabInFront(QWidget& root, const std::function<bool(const QTabWidget&)>& takesPart,
    const std::function<void(const std::string& state)>& check)
{
    // The untouched state is checked first, with an empty state text.
    check({});
    for (QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
        if (!takesPart(*tabs))
            continue;
        const int shown = tabs->currentIndex();
        for (int index = 0; index < tabs->count(); ++index) {
            if (index == shown)
                continue;
            tabs->setCurrentIndex(index);
            // Events are processed after each switch so the newly shown tab is laid out before the
            // check runs.
            QApplication::processEvents();
            check(" (" + tabs->objectName().toStdString() + " tab " + std::to_string(index) + ")");
        }
        // The index that was current before the walk is restored, which is not necessarily the
        // first tab.
        tabs->setCurrentIndex(shown);
        QApplication::processEvents();
    }
}

BoxAnswerer::BoxAnswerer(bool accept)
    : m_accept(accept)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QMessageBox* box = nullptr;
        // When several boxes are visible, the last one in the top-level list is the one answered.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        if (!box)
            return;
        m_texts << box->text();
        static const QMessageBox::StandardButton accepting[] = { QMessageBox::Yes, QMessageBox::Ok };
        // When refusing, a box that has neither No nor Cancel is answered with Ok.
        static const QMessageBox::StandardButton refusing[] = { QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok };
        QAbstractButton* answer = nullptr;
        // The first button in this order that the box actually has is clicked. If it has none, the
        // box stays open and the next tick records its text again.
        for (QMessageBox::StandardButton button : m_accept ? std::vector(std::begin(accepting), std::end(accepting))
                                                           : std::vector(std::begin(refusing), std::end(refusing)))
            if (!answer)
                answer = box->button(button);
        if (answer)
            answer->click();
    });
    m_timer.start();
}

// Destroying the member timer stops the polling when the answerer goes out of scope.
BoxAnswerer::~BoxAnswerer() = default;

} // namespace pl::test
