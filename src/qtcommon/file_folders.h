#pragma once

#include <QString>

namespace pl::ui {

// Where a file chooser opens for one kind of file ("report", "package", "chart",
// "attachment"): the folder a file of that kind was last chosen in while the program
// runs, else the user's documents folder (the home folder where there is none), never
// the folder the program happened to be started from.
QString StartFolder(const QString& kind);
// Remembers the folder of chosenFile for its kind; an empty name changes nothing.
void RememberFolder(const QString& kind, const QString& chosenFile);

} // namespace pl::ui
