/*
 * BoxAnswerer's timer checks the top-level widgets every 20 ms for a visible message box, records
 * its text and clicks a button chosen by the current accept flag. A modal box runs its own event
 * loop, so the answer comes while the code that opened the box is still waiting.
 */
#include "support/window_watch.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <iterator>
#include <vector>

namespace pl::test {

BoxAnswerer::BoxAnswerer(bool accept)
    : m_accept(accept)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        if (!box)
            return;
        m_texts << box->text();
        static const QMessageBox::StandardButton accepting[] = { QMessageBox::Yes, QMessageBox::Ok };
        // Ok is in both lists, so a box with only OK is answered either way. The first listed
        // button that the box has is the one clicked.
        static const QMessageBox::StandardButton refusing[] = { QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok };
        QAbstractButton* answer = nullptr;
        for (QMessageBox::StandardButton button : m_accept ? std::vector(std::begin(accepting), std::end(accepting))
                                                           : std::vector(std::begin(refusing), std::end(refusing)))
            if (!answer)
                answer = box->button(button);
        // A box with none of these buttons stays open, and its text is recorded again on each
        // tick.
        if (answer)
            answer->click();
    });
    m_timer.start();
}

BoxAnswerer::~BoxAnswerer() = default;

} // namespace pl::test
