#pragma once

#include <string>

namespace pl {

// Multi-line texts are stored with CR LF between lines; a multi-line edit gives and
// takes "\n". ToEditorText gives the text as the edit shows it. FromEditorText gives
// the text to store for what the edit holds: stored itself when only the line breaks
// differ, so an untouched field changes nothing; otherwise the edit's lines joined
// with CR LF.
std::string ToEditorText(const std::string& stored);
std::string FromEditorText(const std::string& edited, const std::string& stored);

} // namespace pl
