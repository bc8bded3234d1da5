/*
 * Shares the XML load and save steps of the settings files: parsing reports pugixml's own
 * description on failure and requires the named root element, and saving renders the whole
 * document into memory before one atomic write.
 */
#include "core/statements/settings_xml.h"

#include "core/platform/atomic_file.h"

#include <sstream>

namespace pl {

Result<pugi::xml_node> ParseSettingsXml(pugi::xml_document& document, const std::string& text, const char* rootName)
{
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed)
        return Result<pugi::xml_node>::failure(std::string("the file is not XML (") + parsed.description() + ")");
    const pugi::xml_node root = document.child(rootName);
    if (!root)
        return Result<pugi::xml_node>::failure(std::string("the file has no <") + rootName + "> element");
    return root;
}

Status SaveSettingsXml(const std::string& fileName, const pugi::xml_document& document)
{
    std::ostringstream out;
    // Indented with two spaces; the text is built whole in a string so writeFileAtomic gets it in
    // one call.
    document.save(out, "  ");
    return writeFileAtomic(fileName, out.str());
}

} // namespace pl
