#pragma once

#include "core/update/update_session.h"

#include <string>

namespace pl::updater {

// Where the updater of appFolder fetches from and the key it trusts: the settings
// "UpdateServer" and "UpdatePublicKey" of conf/Config.xml (their shipped values when
// unset), the server replaced by serverOverride when that is not empty. A missing
// Config.xml is not created.
TUpdateSource UpdateSourceOf(const std::string& appFolder, const std::string& serverOverride = {});

} // namespace pl::updater
