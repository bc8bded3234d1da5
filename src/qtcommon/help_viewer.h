#pragma once

#include <QString>

#include <string>

namespace pl::ui {

// The help pages live in the program folder's "help" folder; context N is the anchor
// "context-N" of its index page.

// Where the help pages are; set once at start-up.
void SetHelpFolder(const std::string& appFolder);
// The address that shows help context N (empty before SetHelpFolder).
QString HelpContextUrl(int context);
// Opens help context N in the user's browser. Contexts below 0 open nothing.
void ShowHelpContext(int context);

} // namespace pl::ui
