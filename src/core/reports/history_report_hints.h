#pragma once

#include <string>

namespace pl {

// The hint of a label cell of the history report, by label column (0, 3, 6) and row;
// empty for a cell without one.
std::string HistoryReportHint(int column, int row);

} // namespace pl
