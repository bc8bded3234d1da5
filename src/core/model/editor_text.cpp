#include "core/model/editor_text.h"

namespace pl {

std::string ToEditorText(const std::string& stored)
{
    std::string shown;
    shown.reserve(stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\r') {
            // CR LF and a lone CR both end a line.
            shown += '\n';
            if (i + 1 < stored.size() && stored[i + 1] == '\n')
                ++i;
        } else {
            shown += stored[i];
        }
    }
    return shown;
}

std::string FromEditorText(const std::string& edited, const std::string& stored)
{
    if (edited == ToEditorText(stored))
        return stored;
    std::string text;
    text.reserve(edited.size() + edited.size() / 16);
    for (char c : edited) {
        if (c == '\n')
            text += "\r\n";
        else
            text += c;
    }
    return text;
}

} // namespace pl
