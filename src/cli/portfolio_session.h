#pragma once

#include "core/manage/property_manager.h"
#include "core/platform/result.h"
#include "core/platform/user_prompts.h"
#include "core/store/properties_dao.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pl::cli {

// The answers of a program without a user: every question is declined, nothing is
// typed in, messages are kept for the caller.
class TCliPrompts : public TUserPrompts {
public:
    bool confirm(const std::string&, const std::string& text, Kind, bool) override;
    void inform(const std::string&, const std::string& text, Kind) override;
    bool askText(const std::string&, const std::string&, std::string&) override { return false; }

    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};

// A portfolio file opened the way the program opens it: its store stays open and its
// property manager reads the properties in key order with the portfolio's defaults.
// A version-0 file gets the data step of the upgrade in memory (property types moved
// up, title "Properties"), so the figures and every save see what the program would.
class TPortfolioSession {
public:
    // Opens fileName. A missing file is reported, never created; a file that cannot be
    // parsed is reported with the parser's reason. Nothing is written. With an empty
    // appFolder the properties get no picture or document folders; with one, each
    // property's folders are made below it, as the program makes them on loading.
    static Result<std::unique_ptr<TPortfolioSession>> Open(
        const std::string& fileName, const std::filesystem::path& appFolder = {});

    const TPortfolioHeader& Header() const { return m_manager->Header(); }
    // The properties in list order, and the element name each was read from (empty
    // for one added since).
    const TPropertyManager::TPropertyList& Properties() const { return m_manager->PropertyList(); }
    std::string Key(size_t index) const { return index < m_keys.size() ? m_keys[index] : std::string(); }
    // The property read from the element named key; nullptr when there is none.
    const TCalculatorData* Find(const std::string& key) const;
    TPropertyManager& Manager() { return *m_manager; }
    const std::string& FileName() const { return m_store.Filename(); }

    // The program's full save of the portfolio into its file (".bak" kept).
    Status Save() { return m_manager->SavePortfolio(); }

private:
    TPortfolioSession(const std::string& fileName, const std::filesystem::path& appFolder)
        : m_store(fileName, appFolder)
    {
    }

    TCliPrompts m_prompts;
    TPropertiesDAO m_store;
    std::vector<std::string> m_keys;
    std::unique_ptr<TPropertyManager> m_manager;
};

// One property of a portfolio file, found by its key, and the open file that holds it.
struct TPropertySession {
    std::unique_ptr<TPortfolioSession> Portfolio;
    const TCalculatorData* Property = nullptr;

    // Opens fileName as TPortfolioSession::Open does and finds the property read from
    // the element named key. Fails with Open's reason when the file cannot be read, and
    // with '"FILE" holds no property "KEY"' when it has no such property.
    static Result<TPropertySession> Open(
        const std::string& fileName, const std::string& key, const std::filesystem::path& appFolder = {});
};

} // namespace pl::cli
