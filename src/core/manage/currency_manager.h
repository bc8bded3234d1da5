#pragma once

#include "core/model/currency.h"
#include "core/model/currency_item.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pl {

class TCurrencyDAO;

// Sets a currency's rate from the text of the rate field: a decimal number ("." or
// ","), or 1 when the text is not a number (and, as for every rate, when it is 0).
void SetRateText(TCurrencyItem& item, const std::string& text);

// The currencies of the program with their exchange rates, read from the currency
// store and kept sorted by country.
//
// The shell creates one manager at start-up and hands it to the views, summaries and
// dialogs that convert or list currencies.
class TCurrencyManager {
public:
    using TCurrencyList = std::vector<std::unique_ptr<TCurrencyItem>>;
    // Display names with their currencies, for pick lists.
    using TCurrencyNames = std::vector<std::pair<std::string, TCurrencyItem*>>;

    // Reads the list from store (not owned, may be none) in file order.
    explicit TCurrencyManager(TCurrencyDAO* store);
    ~TCurrencyManager();
    TCurrencyManager(const TCurrencyManager&) = delete;
    TCurrencyManager& operator=(const TCurrencyManager&) = delete;

    // The built-in currency of an empty currency ID, never stored: no ID, symbol "$",
    // country "Default", rate 1.
    const TCurrencyItem& DefaultCurrency() const { return m_defaultCurrency; }

    // The currencies in list order (sorted by country after every AddCurrency).
    const TCurrencyList& Currencies() const { return m_currencies; }

    // The first currency whose ID equals id exactly; DefaultCurrency for the empty ID
    // and for an ID that no currency has. Never none.
    const TCurrencyItem& FindCurrency(const std::string& id) const;

    // ConvertCurrency between the currencies of two IDs (looked up with FindCurrency).
    Currency Convert(Currency amount, const std::string& fromID, const std::string& toID) const;

    // Replaces names by every currency's country with the currency, in list order.
    void FillCurrencyNames(TCurrencyNames& names) const;

    // Takes the currency into the list, then sorts the list by country (byte order,
    // letter case significant; equal countries keep their order). Returns it.
    TCurrencyItem& AddCurrency(std::unique_ptr<TCurrencyItem> item);

    // Whether a new currency may be added: refused with "A currency for " + country +
    // " already exists" when another currency has the same country ignoring letter
    // case. Existing currencies are not checked when edited.
    Status CheckNewCurrency(const TCurrencyItem& item) const;

    // Deletes a currency after asking. One whose ID is among idsInUse (the preferred
    // currency and every portfolio's base and display currency) is refused with the
    // message "This currency is currently in use and cannot be deleted"; otherwise the
    // user is asked "Are you sure you want to delete this currency?" and on OK the
    // currency is removed and freed. Returns whether it was removed.
    bool DeleteCurrency(const TCurrencyItem& item, const std::vector<std::string>& idsInUse, TUserPrompts& prompts);

    // Rewrites the currency file with the list in its order (the previous file kept as
    // ".bak"). Without a store there is nothing to write.
    Status SaveCurrencies();

private:
    TCurrencyDAO* m_store;
    TCurrencyItem m_defaultCurrency;
    TCurrencyList m_currencies;
};

// The currency of the shipped list that a territory uses (its two-letter code, "AU",
// "DE"; letter case ignored): its ID ("{AUD}", "{EUR}") when currencies holds it, else
// empty. A new installation takes it as the preferred currency.
std::string LocalCurrencyID(const TCurrencyManager& currencies, std::string_view territory);

} // namespace pl
