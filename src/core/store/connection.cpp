#include "core/store/connection.h"

namespace pl {

std::string confFolder(const std::string& appFolder)
{
    return includeTrailingDelimiter(appFolder) + "conf/";
}

std::string dataFolder(const std::string& appFolder)
{
    return includeTrailingDelimiter(appFolder) + "data/";
}

TStringList ListPortfolioFiles(const std::string& appFolder, const TProgressPump& pump)
{
    TStringList files;
    ListFiles(dataFolder(appFolder), "*.xml", faAnyFile, true, files);
    if (pump)
        pump();
    return files;
}

} // namespace pl
