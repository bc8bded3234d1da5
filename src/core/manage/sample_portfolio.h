#pragma once

#include "core/manage/portfolio_manager.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"

#include <string>

namespace pl {

// The example portfolio shipped with the program: "samples/Sample portfolio.xml"
// below the program folder, with its properties' pictures and documents in
// "samples/images/<property ID>" and "samples/docs/<property ID>".
std::string SamplePortfolioFileName(const std::string& appFolder);
// The ID the shipped example portfolio carries.
inline constexpr const char* kSamplePortfolioID = "{5A3F1E00-2026-4000-8000-000000000001}";

// The first start's offer of the example portfolio. Only when the data folder holds no
// portfolio file at all (a damaged one counts: its owner gets no example in its place)
// and the program folder ships the example, asks whether to add it; on Yes it is added
// as AddSamplePortfolio does. The result is the added portfolio, or none when nothing
// was offered or the answer was No; a copy that fails is a failure naming the file.
Result<TPortfolio*> OfferSamplePortfolio(TPortfolioManager& portfolios, TUserPrompts& prompts);

// Adds the example portfolio on request (for a user who declined it at the first
// start, or deleted it): a copy of it becomes a portfolio of its own and its pictures
// and documents are laid into images/ and docs/ where the files are not there yet.
// Refused, in the user's words, when the example is not shipped or is already open.
// Pictures or documents that cannot be copied are told through prompts; the portfolio
// is added all the same.
Result<TPortfolio*> AddSamplePortfolio(TPortfolioManager& portfolios, TUserPrompts& prompts);

// Lays the shipped example's pictures and documents below appFolder's images/ and
// docs/, leaving any file already there alone. Fails naming the first file that could
// not be copied.
Status AddSampleAttachments(const std::string& appFolder);

} // namespace pl
