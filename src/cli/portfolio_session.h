#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/calculator_data.h"
#include "core/platform/result.h"
#include "core/store/properties_dao.h"

namespace pl::cli {

// A portfolio file opened the way the program opens it: its store stays open, the
// properties are read in key order with the portfolio's defaults, and a version-0
// file gets the data step of the upgrade in memory (property types moved up, title
// "Properties"), so the figures and a resave see what the program would show.
class TPortfolioSession {
public:
    // Opens fileName. A missing file is reported, never created; a file that cannot be
    // parsed is reported with the parser's reason. Nothing is written. Properties get
    // no program folder, so no picture or document folders are made.
    static Result<std::unique_ptr<TPortfolioSession>> Open(const std::string& fileName);

    const TPortfolioHeader& Header() const { return m_header; }
    // The properties in load order, and the element name each was read from.
    const TPropertiesDAO::TProperties& Properties() const { return m_properties; }
    const std::vector<std::string>& Keys() const { return m_keys; }

    // The program's full save of the portfolio into its file (".bak" kept), through
    // the same store.
    Status Save();

private:
    explicit TPortfolioSession(const std::string& fileName) : m_store(fileName) {}

    TPropertiesDAO m_store;
    TPortfolioHeader m_header;
    std::vector<std::string> m_keys;
    TPropertiesDAO::TProperties m_properties;
};

} // namespace pl::cli
