/*
 * Opens a portfolio file for command-line use and finds one property in it.
 * TPortfolioSession::Open refuses a missing file, then builds the store, copies its property keys,
 * and builds a property manager on the store whose questions are all declined by TCliPrompts. A
 * version-0 portfolio is then upgraded in memory only. Find pairs each list index with the key
 * copied at opening. TPropertySession::Open chains opening and Find, and it keeps the session
 * alive beside the property pointer.
 */
#include "cli/portfolio_session.h"

#include "cli/cli_args.h"

namespace pl::cli {

// Declining every question means any step of the manager that asks first does not go ahead. The
// text is kept so the caller can read it from Messages().
bool TCliPrompts::confirm(const std::string&, const std::string& text, Kind, bool)
{
    m_messages.push_back(text);
    return false;
}

void TCliPrompts::inform(const std::string&, const std::string& text, Kind)
{
    m_messages.push_back(text);
}

Result<std::unique_ptr<TPortfolioSession>> TPortfolioSession::Open(
    const std::string& fileName, const std::filesystem::path& appFolder)
{
    using TOpened = Result<std::unique_ptr<TPortfolioSession>>;
    // Opening a store creates a missing file; a command must not.
    if (auto problem = checkInputFile(fileName))
        return TOpened::failure(*problem);
    // The constructor is private, so the session is made with new inside Open rather than with
    // make_unique.
    std::unique_ptr<TPortfolioSession> session(new TPortfolioSession(fileName, appFolder));
    if (!session->m_store.OpenStatus())
        return TOpened::failure(session->m_store.OpenStatus().error());
    // The keys are copied before the manager reads the properties, so index i of m_keys names the
    // element that property i came from.
    session->m_keys = session->m_store.PropertyKeys();
    session->m_manager = std::make_unique<TPropertyManager>(session->m_store, session->m_prompts);
    // The upgrade changes only the in-memory header and list; nothing is written until a caller
    // saves.
    if (session->m_manager->Header().Version == 0)
        UpgradeVersion0Portfolio(session->m_manager->Header(), session->m_manager->PropertyList());
    return TOpened(std::move(session));
}

// This is a linear scan through Key(i), so a property added since opening has an empty key and is
// never found here.
const TCalculatorData* TPortfolioSession::Find(const std::string& key) const
{
    for (size_t i = 0; i < Properties().size(); ++i)
        if (Key(i) == key)
            return Properties()[i].get();
    return nullptr;
}

Result<TPropertySession> TPropertySession::Open(
    const std::string& fileName, const std::string& key, const std::filesystem::path& appFolder)
{
    auto opened = TPortfolioSession::Open(fileName, appFolder);
    if (!opened)
        return Result<TPropertySession>::failure(opened.error());
    const TCalculatorData* property = opened.value()->Find(key);
    if (!property)
        return Result<TPropertySession>::failure("\"" + fileName + "\" holds no property \"" + key + "\"");
    // The session is moved into the result with the pointer, so the property stays owned by the
    // open manager for as long as the TPropertySession lives.
    return TPropertySession { std::move(opened.value()), property };
}

} // namespace pl::cli
