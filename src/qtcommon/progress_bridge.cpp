#include "qtcommon/progress_bridge.h"

#include "qtcommon/qt_text.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace pl::ui {

namespace {

// Qt's ranges are ints: large totals are scaled down to fit.
int scaled(std::uint64_t value, std::uint64_t total)
{
    constexpr std::uint64_t kMax = std::numeric_limits<int>::max();
    if (total <= kMax)
        return static_cast<int>(value);
    return static_cast<int>(value / (total / kMax + 1));
}

} // namespace

TProgress progressOnBar(QProgressBar& bar)
{
    return [&bar](const TProgressStep& step) {
        // Shown only while work is under way: an idle bar looks like an empty field.
        bar.setVisible(step.Total > 0 && step.Done < step.Total);
        bar.setMaximum(step.Total == 0 ? 1 : scaled(step.Total, step.Total));
        bar.setValue(scaled(std::min(step.Done, step.Total), step.Total));
        bar.repaint();
        return true;
    };
}

TProgress progressInDialog(QProgressDialog& dialog)
{
    return [&dialog](const TProgressStep& step) {
        if (!step.Text.empty())
            dialog.setLabelText(toQt(std::string(step.Text)));
        // An unknown total shows a busy bar.
        dialog.setMaximum(step.Total == 0 ? 0 : scaled(step.Total, step.Total));
        dialog.setValue(scaled(std::min(step.Done, step.Total), step.Total));
        // The Cancel button is only seen while the dialog's events run.
        QCoreApplication::processEvents();
        return !dialog.wasCanceled();
    };
}

} // namespace pl::ui
