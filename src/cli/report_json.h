#pragma once

#include "core/reports/report_document.h"

#include <string>

namespace pl::cli {

// A report as one JSON object: {"title", "pages": [{"title", "landscape", "tables":
// [{"name", "rows": [{"cells": [{"text", "kind", "value"?, "span"?, "red"?}]}]}],
// "pictures": [file names]}]}. "kind" is "empty", "text", "money", "percent", "number"
// or "date"; money, percentages and numbers carry their "value" as a four-decimal
// string, dates as "yyyy-mm-dd".
std::string ReportJson(const TReport& report);

} // namespace pl::cli
