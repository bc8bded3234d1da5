#pragma once

#include "core/platform/progress.h"

class QProgressBar;
class QProgressDialog;

namespace pl::ui {

// The core's progress shown on a progress bar: the bar's range follows the total (an
// unknown total shows an empty bar), and the bar is painted at once, since no other
// events run while the core works; the bar shows only while work is under way. The
// work always goes on. The bar must outlive the returned function.
TProgress progressOnBar(QProgressBar& bar);

// The core's progress shown in a progress dialog: its range and label follow the
// steps, and its Cancel button stops work that can stop. The dialog must outlive the
// returned function.
TProgress progressInDialog(QProgressDialog& dialog);

} // namespace pl::ui
