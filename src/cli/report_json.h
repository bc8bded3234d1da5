#pragma once

#include "core/manage/report_document.h"

#include <string>

namespace pl::cli {

// A report as one JSON object: {"title", "pages": [{"title", "landscape", "tables":
// [{"name", "rows": [{"cells": [{"text", "kind", "value"?, "span"?, "red"?}]}]}],
// "pictures": [file names]}]}. "kind" is "empty", "text", "money" or "percent"; money
// and percentages carry their "value" as a four-decimal string.
std::string ReportJson(const TReport& report);

} // namespace pl::cli
