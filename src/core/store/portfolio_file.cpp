#include "core/store/portfolio_file.h"

#include <system_error>

namespace pl {

Result<TPortfolioContents> LoadPortfolioFile(const std::string& fileName, const std::filesystem::path& appFolder)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return Result<TPortfolioContents>::failure("Could not read \"" + fileName + "\": no such file");
    TPropertiesDAO dao(fileName, appFolder);
    if (!dao.OpenStatus())
        return Result<TPortfolioContents>::failure(dao.OpenStatus().error());
    TPortfolioContents contents;
    contents.Header = dao.ReadHeader();
    contents.Defaults = dao.ReadDefaults();
    contents.Properties = dao.ReadProperties();
    return contents;
}

Status SavePortfolioFile(const std::string& fileName, const TPortfolioContents& contents)
{
    TPropertiesDAO dao(fileName);
    if (!dao.OpenStatus())
        return dao.OpenStatus();
    return dao.WritePortfolio(contents.Header, contents.Properties, contents.Defaults.get());
}

} // namespace pl
