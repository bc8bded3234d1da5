#pragma once

#include <QString>

namespace pl::ui {

// Where a file chooser opens for one kind of file ("report", "package", "chart",
// "attachment"): the folder a file of that kind was last chosen in, in this run or an
// earlier one (an earlier run's folder only while it still exists), else the user's
// documents folder (the home folder where there is none), never the folder the
// program happened to be started from.
QString StartFolder(const QString& kind);
// Remembers the folder of chosenFile for its kind, for this run and the next ones (in
// the user's settings); an empty name changes nothing.
void RememberFolder(const QString& kind, const QString& chosenFile);
// Forgets what this run remembered, so StartFolder answers as at the next start (the
// user's settings stay).
void ForgetRunFolders();

} // namespace pl::ui
