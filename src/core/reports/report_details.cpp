// The property details report: the property's block and its pictures.
#include "core/model/calculator_data.h"
#include "core/model/demographics_data.h"
#include "core/reports/report_builders.h"
#include "core/reports/report_cells.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace pl {

namespace {

using C = TReportCells;

// The extension is lowercased first, so "PHOTO.JPG" counts; a file with no extension has an empty
// extension and fails.
bool isPicture(const std::filesystem::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : { ".jpg", ".jpeg", ".png", ".bmp", ".gif" })
        if (extension == known)
            return true;
    return false;
}

TReportTable detailsTable(const TCalculatorData& property)
{
    const TDemographicsData& data = property.DemographicData();
    const TPropertyDetails& details = data.PropertyDetails();
    TReportTable table { "Property Details", {} };
    // Every caption gets a row even when its value is empty, so the block always has the same
    // seventeen lines.
    const auto add = [&](const std::string& caption, TReportCell value) {
        table.Rows.push_back({ C::caption(caption), std::move(value) });
    };
    add("Title", C::text(property.Title()));
    add("Address", C::text(details.Address().Summary()));
    add("Tenant", C::text(data.TenantDetails().Summary()));
    add("Purchasing Entity", C::text(details.PurchasingEntity()));
    add("Offer", C::date(details.OfferDate()));
    add("Offer Lapses", C::date(details.OfferLapsesDate()));
    add("Contract Signed", C::date(details.ContractSignedDate()));
    add("Contract Unconditional", C::date(details.ContractUnconditionalDate()));
    add("Purchase Settlement", C::date(details.PurchaseSettlementDate()));
    add("Sale Settlement", C::date(details.SaleSettlementDate()));
    add("Selling Agent", C::text(data.SellingAgent().Summary()));
    add("Managing Agent", C::text(data.ManagingAgent().Summary()));
    add("Solicitor", C::text(data.Solicitor().Summary()));
    add("Loan Financier", C::text(data.LoanFinancier().Summary()));
    add("Equity Financier", C::text(data.EquityFinancier().Summary()));
    add("Cash Financier", C::text(data.CashFinancier().Summary()));
    add("Notes", C::text(details.Notes()));
    return table;
}

} // namespace

std::vector<std::string> ReportPictures(const std::filesystem::path& folder)
{
    std::vector<std::string> pictures;
    std::error_code error;
    // The error_code overloads mean an unreadable folder yields no pictures instead of throwing;
    // an empty path is rejected before the filesystem is asked.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return pictures;
    // The loop stops at the first error and keeps the pictures found up to that point.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && isPicture(it->path()))
            pictures.push_back(it->path().string());
    // Directory order is unspecified; sorting full paths from one folder gives name order.
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

TReport PropertyDetailsReport(
    const TCalculatorData& property, const std::filesystem::path& imagesFolder, bool withGallery)
{
    // The folder is read once, and the first page and the gallery share that list.
    const std::vector<std::string> pictures = ReportPictures(imagesFolder);
    TReport report { "Proplens: Property Details Report", {} };
    TReportPage page { "Property Details", false, {}, {}, {} };
    // The first picture heads the details page and also appears again in the gallery.
    if (!pictures.empty())
        page.Pictures.push_back(pictures.front());
    page.Tables.push_back(detailsTable(property));
    report.Pages.push_back(std::move(page));
    // No gallery page is added when the folder has no pictures, even if one was asked for.
    if (withGallery && !pictures.empty())
        report.Pages.push_back({ "Images", false, {}, pictures, {} });
    return report;
}

} // namespace pl
