#include "core/manage/currency_use.h"

#include "core/manage/portfolio.h"
#include "core/manage/portfolio_manager.h"

namespace pl {

std::vector<std::string> CurrencyIDsInUse(const TPortfolioManager& portfolios, const std::string& preferredID)
{
    std::vector<std::string> ids;
    const auto add = [&ids](const std::string& id) {
        if (!id.empty())
            ids.push_back(id);
    };
    add(preferredID);
    for (const auto& portfolio : portfolios.Portfolios()) {
        add(portfolio->Header().BaseCurrencyID);
        add(portfolio->Header().DisplayCurrencyID);
    }
    return ids;
}

} // namespace pl
