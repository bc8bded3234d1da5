#pragma once

#include "core/reports/chart_data.h"
#include "core/reports/history_report.h"

#include <string>
#include <vector>

namespace pl {

// One page of a report (it may run over several printed pages): its heading, its
// orientation, its tables in order, then the pictures (file paths) and the charts that
// follow the tables.
struct TReportPage {
    std::string Title;
    bool Landscape = false;
    std::vector<TReportTable> Tables;
    std::vector<std::string> Pictures;
    std::vector<TChartData> Charts;
};

// A report as data: the title printed at the head of every page ("Proplens: Budget
// Report") and its pages. The preview lays it out; the PDF, HTML, text, ODT, picture
// and spreadsheet exports and the command line all write the same rows.
struct TReport {
    std::string Title;
    std::vector<TReportPage> Pages;
};

} // namespace pl
