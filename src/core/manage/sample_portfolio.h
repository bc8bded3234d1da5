#pragma once

#include "core/manage/portfolio_manager.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"

#include <string>

namespace pl {

// The example portfolio shipped with the program: "samples/Sample portfolio.xml"
// below the program folder.
std::string SamplePortfolioFileName(const std::string& appFolder);

// The first start's offer of the example portfolio. Only when the data folder holds no
// portfolio file at all (a damaged one counts: its owner gets no example in its place)
// and the program folder ships the example, asks whether to add it; on Yes a copy of
// it becomes a portfolio of its own, deleted like any other. The result is the added
// portfolio, or none when nothing was offered or the answer was No; a copy that
// fails is a failure naming the file.
Result<TPortfolio*> OfferSamplePortfolio(TPortfolioManager& portfolios, TUserPrompts& prompts);

} // namespace pl
