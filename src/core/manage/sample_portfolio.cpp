#include "core/manage/sample_portfolio.h"

#include "core/platform/atomic_file.h"
#include "core/store/connection.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace pl {

namespace fs = std::filesystem;

namespace {

const char* const kCaption = "Sample portfolio";
const char* const kQuestion = "Welcome to Proplens.\r\rWould you like to add the sample portfolio? It holds two "
                              "example properties, one owned for three years with its journal and one being "
                              "evaluated, so that every page shows what it is for.\r\rThe sample is a portfolio "
                              "like any other: delete it from its tab's menu when you no longer need it.";

// Lays the shipped pictures and documents in, noting each file copied in copied.
Status layAttachments(const std::string& appFolder, std::vector<fs::path>& copied)
{
    const fs::path app(appFolder);
    for (const char* kind : { "images", "docs" }) {
        const fs::path shipped = app / "samples" / kind;
        std::error_code error;
        if (!fs::is_directory(shipped, error))
            continue;
        for (fs::directory_iterator folder(shipped, error), end; !error && folder != end; folder.increment(error)) {
            if (!folder->is_directory(error))
                continue;
            const fs::path target = app / kind / folder->path().filename();
            fs::create_directories(target, error);
            if (error)
                return Status::failure(
                    "the folder " + target.string() + " could not be made (" + error.message() + ").");
            for (fs::directory_iterator file(folder->path(), error), last; !error && file != last;
                 file.increment(error)) {
                const fs::path copy = target / file->path().filename();
                std::error_code ignored;
                if (!file->is_regular_file(ignored) || fs::exists(fs::symlink_status(copy, ignored)))
                    continue;
                if (Status done = copyFileAtomic(file->path().string(), copy.string()); !done)
                    return done;
                copied.push_back(copy);
            }
            if (error)
                return Status::failure(folder->path().string() + " could not be read (" + error.message() + ").");
        }
        if (error)
            return Status::failure(shipped.string() + " could not be read (" + error.message() + ").");
    }
    return {};
}

Result<TPortfolio*> addSample(TPortfolioManager& portfolios, TUserPrompts& prompts)
{
    // The pictures and documents go first: the new tab shows the folders as they are
    // when the portfolio is added.
    std::vector<fs::path> copied;
    const Status attached = layAttachments(portfolios.AppFolder(), copied);
    Result<TPortfolio*> added = portfolios.AddPortfolioCopy(SamplePortfolioFileName(portfolios.AppFolder()));
    if (!added) {
        // Nothing of a sample that did not come stays behind.
        std::error_code ignored;
        for (const fs::path& file : copied)
            fs::remove(file, ignored);
        return added;
    }
    if (!attached)
        prompts.inform(kCaption,
            "The sample portfolio was added, but some of its pictures and documents were not: " + attached.error(),
            TUserPrompts::Kind::Warning);
    return added;
}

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
        || !fs::is_regular_file(sample, error))
        return Result<TPortfolio*>(nullptr);
    if (!prompts.confirm(kCaption, kQuestion, TUserPrompts::Kind::Question, true))
        return Result<TPortfolio*>(nullptr);
    return addSample(portfolios, prompts);
}

Result<TPortfolio*> AddSamplePortfolio(TPortfolioManager& portfolios, TUserPrompts& prompts)
{
    std::error_code error;
    if (!fs::is_regular_file(SamplePortfolioFileName(portfolios.AppFolder()), error))
        return Result<TPortfolio*>::failure(
            "This copy of Proplens has no sample portfolio: its file \"samples/Sample portfolio.xml\" is missing.");
    for (const auto& portfolio : portfolios.Portfolios()) {
        if (portfolio->ID() == kSamplePortfolioID)
            return Result<TPortfolio*>::failure(
                "The sample portfolio is already open, on the tab \"" + portfolio->Title() + "\".");
    }
    return addSample(portfolios, prompts);
}

Status AddSampleAttachments(const std::string& appFolder)
{
    std::vector<fs::path> copied;
    return layAttachments(appFolder, copied);
}

} // namespace pl
