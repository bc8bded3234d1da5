#include "cli/portfolio_session.h"

#include "cli/cli_args.h"

namespace pl::cli {

Result<std::unique_ptr<TPortfolioSession>> TPortfolioSession::Open(const std::string& fileName)
{
    using TOpened = Result<std::unique_ptr<TPortfolioSession>>;
    // Opening a store creates a missing file; a command must not.
    if (auto problem = checkInputFile(fileName))
        return TOpened::failure(*problem);
    std::unique_ptr<TPortfolioSession> session(new TPortfolioSession(fileName));
    if (!session->m_store.OpenStatus())
        return TOpened::failure(session->m_store.OpenStatus().error());
    session->m_header = session->m_store.ReadHeader();
    session->m_keys = session->m_store.PropertyKeys();
    session->m_properties = session->m_store.ReadProperties();
    if (session->m_header.Version == 0)
        UpgradeVersion0Portfolio(session->m_header, session->m_properties);
    return TOpened(std::move(session));
}

Status TPortfolioSession::Save()
{
    return m_store.WritePortfolio(m_header, m_properties);
}

} // namespace pl::cli
