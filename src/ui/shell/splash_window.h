#pragma once

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

class QLabel;

namespace pl::ui {

// The splash window: a borderless window on top of the others with the picture, the
// version and either the loading text (during start-up) or the credits (from
// "About"). It frees itself when its close timer runs out.
class TFormSplash : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Loading, Credits };

    // The splash window now showing, if any.
    static TFormSplash* Current();
    // Shows the splash window, centred on centreOn (or the screen), unless one is
    // already showing; returns the window that shows. The credits name dataFolder, the
    // folder whose data the program works on, when one is given.
    static TFormSplash* ShowSplash(Mode mode, QWidget* centreOn = nullptr, const std::string& dataFolder = {});

    // Puts a loaded property's title in front of the loading text, which keeps the
    // latest few lines (the window shows no more).
    void AddLoadingTitle(const std::string& title);
    // The titles of a session loaded while the splash showed, put in front at once.
    void AddLoadingTitles(const std::vector<std::string>& titles);
    // Starts the close timer (500 ms).
    void StartCloseTimer();

    QString LoadingText() const;
    QString VersionText() const;
    Mode DisplayMode() const { return m_mode; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TFormSplash(Mode mode, QWidget* centreOn, const std::string& dataFolder);
    void showText();

    Mode m_mode;
    // The loading text's lines, the latest first.
    QStringList m_loadingLines;
    QLabel* m_picture = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_dataFolder = nullptr;
    QTimer m_closeTimer;
};

} // namespace pl::ui
