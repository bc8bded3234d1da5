#include "core/manage/report_text.h"

namespace pl {

std::string ReportText(const TReport&)
{
    return {};
}

std::vector<std::pair<std::string, TReportTable>> ReportSheets(const TReport&)
{
    return {};
}

std::string SaveReportWorkbook(const std::string&, const TReport&)
{
    return {};
}

} // namespace pl
