#include "core/manage/currency_manager.h"

#include "core/calc/currency_conversion.h"
#include "core/model/model_text.h"
#include "core/store/currency_dao.h"

#include <algorithm>
#include <cctype>

namespace pl {

std::string LocalCurrencyID(const TCurrencyManager& currencies, std::string_view territory)
{
    struct TTerritory {
        std::string_view Codes; // two-letter territory codes, space separated
        std::string_view ID;
    };
    static constexpr TTerritory kTerritories[] = {
        { "AU", "{AUD}" },
        { "CA", "{CAD}" },
        { "CN", "{CNY}" },
        { "AT BE CY DE EE ES FI FR GR HR IE IT LT LU LV MT NL PT SI SK", "{EUR}" },
        { "HK", "{HKD}" },
        { "IN", "{INR}" },
        { "ID", "{IDR}" },
        { "JP", "{JPY}" },
        { "MY", "{MYR}" },
        { "NZ", "{NZD}" },
        { "SG", "{SGD}" },
        { "ZA", "{ZAR}" },
        { "CH LI", "{CHF}" },
        { "GB", "{GBP}" },
        { "US", "{USD}" },
    };
    if (territory.size() != 2)
        return {};
    std::string code(territory);
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const TTerritory& entry : kTerritories) {
        for (size_t at = entry.Codes.find(code); at != std::string_view::npos; at = entry.Codes.find(code, at + 1)) {
            if (at % 3 != 0)
                continue;
            const std::string id(entry.ID);
            return currencies.FindCurrency(id).ID() == id ? id : std::string();
        }
    }
    return {};
}

void SetRateText(TCurrencyItem& item, const std::string& text)
{
    Currency rate = Currency::fromUnits(1);
    if (!Currency::tryParse(trimText(text), rate))
        rate = Currency::fromUnits(1);
    item.SetRate(rate);
}

TCurrencyManager::TCurrencyManager(TCurrencyDAO* store)
    : m_store(store)
{
    m_defaultCurrency.SetID("");
    m_defaultCurrency.SetCurrencySymbol("$");
    m_defaultCurrency.SetCountry("Default");
    if (m_store)
        m_store->ReadCurrencies(m_currencies);
}

TCurrencyManager::~TCurrencyManager() = default;

const TCurrencyItem& TCurrencyManager::FindCurrency(const std::string& id) const
{
    if (id.empty())
        return m_defaultCurrency;
    for (const auto& item : m_currencies) {
        if (item->ID() == id)
            return *item;
    }
    return m_defaultCurrency;
}

Currency TCurrencyManager::Convert(Currency amount, const std::string& fromID, const std::string& toID) const
{
    return ConvertCurrency(amount, FindCurrency(fromID).Rate(), FindCurrency(toID).Rate());
}

void TCurrencyManager::FillCurrencyNames(TCurrencyNames& names) const
{
    names.clear();
    for (const auto& item : m_currencies)
        names.emplace_back(item->Country(), item.get());
}

TCurrencyItem& TCurrencyManager::AddCurrency(std::unique_ptr<TCurrencyItem> item)
{
    TCurrencyItem& added = *item;
    m_currencies.push_back(std::move(item));
    std::stable_sort(m_currencies.begin(), m_currencies.end(),
        [](const auto& a, const auto& b) { return a->Country() < b->Country(); });
    return added;
}

Status TCurrencyManager::CheckNewCurrency(const TCurrencyItem& item) const
{
    for (const auto& other : m_currencies) {
        if (other.get() != &item && compareTextNoCase(other->Country(), item.Country()) == 0)
            return Status::failure("A currency for " + item.Country() + " already exists");
    }
    return {};
}

bool TCurrencyManager::DeleteCurrency(
    const TCurrencyItem& item, const std::vector<std::string>& idsInUse, TUserPrompts& prompts)
{
    if (std::find(idsInUse.begin(), idsInUse.end(), item.ID()) != idsInUse.end()) {
        prompts.inform("Information", "This currency is currently in use and cannot be deleted");
        return false;
    }
    if (!prompts.confirm("Confirm", "Are you sure you want to delete this currency?"))
        return false;
    const auto found = std::find_if(
        m_currencies.begin(), m_currencies.end(), [&](const auto& entry) { return entry.get() == &item; });
    if (found == m_currencies.end())
        return false;
    m_currencies.erase(found);
    return true;
}

Status TCurrencyManager::SaveCurrencies()
{
    return m_store ? m_store->WriteCurrencies(m_currencies) : Status();
}

} // namespace pl
