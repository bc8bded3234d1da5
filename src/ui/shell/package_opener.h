#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace pl::ui {

class TFormPlensMain;

// Imports the property packages opened from outside the program (the start's own
// command line, or a later start that handed its file over) into the main window,
// one at a time, each as the File menu's import does. A package waits while the
// window is not shown yet, while a dialog or message is open (the import's own among
// them: a second package comes after the first) and while the window closes; then the
// window comes to the front and the package is imported.
class TPackageOpener : public QObject {
    Q_OBJECT
public:
    explicit TPackageOpener(TFormPlensMain& window);

    // Queues the package at path (absolute) for import.
    void Open(const QString& path);
    // The packages still waiting, first first.
    const QStringList& Waiting() const { return m_waiting; }

private:
    void next();
    bool windowFree() const;

    TFormPlensMain& m_window;
    QStringList m_waiting;
    QTimer m_retry;
    bool m_importing = false;
};

} // namespace pl::ui
