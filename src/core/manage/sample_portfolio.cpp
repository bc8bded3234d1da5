#include "core/manage/sample_portfolio.h"

#include "core/store/connection.h"

#include <filesystem>
#include <system_error>

namespace pl {

namespace {

const char* const kCaption = "Sample portfolio";
const char* const kQuestion = "Welcome to Proplens.\r\rWould you like to add the sample portfolio? It holds two "
                              "example properties, one owned for three years with its journal and one being "
                              "evaluated, so that every page shows what it is for.\r\rThe sample is a portfolio "
                              "like any other: delete it from its tab's menu when you no longer need it.";

} // namespace

std::string SamplePortfolioFileName(const std::string& appFolder)
{
    return includeTrailingDelimiter(appFolder) + "samples/Sample portfolio.xml";
}

Result<TPortfolio*> OfferSamplePortfolio(TPortfolioManager& portfolios, TUserPrompts& prompts)
{
    const std::string sample = SamplePortfolioFileName(portfolios.AppFolder());
    std::error_code error;
    if (!portfolios.Portfolios().empty() || !ListPortfolioFiles(portfolios.AppFolder()).empty()
        || !std::filesystem::is_regular_file(sample, error))
        return Result<TPortfolio*>(nullptr);
    if (!prompts.confirm(kCaption, kQuestion, TUserPrompts::Kind::Question, true))
        return Result<TPortfolio*>(nullptr);
    return portfolios.AddPortfolioCopy(sample);
}

} // namespace pl
