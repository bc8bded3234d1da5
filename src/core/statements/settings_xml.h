#pragma once

#include "core/platform/result.h"

#include <pugixml.hpp>
#include <string>

namespace pl {

// Parses text into document and returns its root element, which must be named
// rootName. Fails with "the file is not XML (REASON)" or "the file has no <ROOT>
// element".
Result<pugi::xml_node> ParseSettingsXml(pugi::xml_document& document, const std::string& text, const char* rootName);

// Writes document to fileName atomically, indented.
Status SaveSettingsXml(const std::string& fileName, const pugi::xml_document& document);

} // namespace pl
