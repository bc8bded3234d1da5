/*
 * Builds the update source for a program folder from its configuration file, with a non-empty
 * serverOverride taking the place of the configured server.
 */
#include "updater/updater_settings.h"

#include "core/store/config_dao.h"

#include <filesystem>
#include <memory>

namespace pl::updater {

TUpdateSource UpdateSourceOf(const std::string& appFolder, const std::string& serverOverride)
{
    const std::string file = TConfigDAO::ConfigFileName(appFolder);
    std::error_code ignored; // unreadable reads as missing: the shipped values
    // When the file is absent, or its existence cannot be determined, a default-constructed
    // TConfigDAO is used instead of one opened on that path.
    const auto config
        = std::filesystem::exists(file, ignored) ? std::make_unique<TConfigDAO>(file) : std::make_unique<TConfigDAO>();
    TUpdateSource source;
    source.Server = serverOverride.empty() ? config->UpdateServer() : serverOverride;
    source.PublicKey = config->UpdatePublicKey();
    return source;
}

} // namespace pl::updater
