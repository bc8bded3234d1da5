#pragma once

#include <QObject>

class QApplication;

namespace pl::ui {

// Tool tips of the whole program: shown at once and for 15 seconds, or not at all
// when the preference "ShowHint" is off.
class TToolTipFilter : public QObject {
    Q_OBJECT
public:
    // The one filter, installed on the application at first use.
    static TToolTipFilter& Instance();

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

    // How long a tool tip stays, in milliseconds.
    static constexpr int Duration = 15000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TToolTipFilter() = default;
    bool m_enabled = true;
};

// Tool tips appear without delay.
void ApplyToolTipTiming(QApplication& application);

} // namespace pl::ui
