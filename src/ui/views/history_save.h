#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace pl {
class TUserPrompts;
} // namespace pl

namespace pl::ui {

// Asks where to save a history workbook ("Save your history", .xlsx, asking before
// replacing a file); empty when cancelled. The name always ends in ".xlsx".
QString AskWorkbookName(QWidget* parent);

// Replaces the file dialog of AskWorkbookName (an empty function restores it), as a
// script or test that drives the page chooses the file itself.
void SetWorkbookNameChooser(std::function<QString(QWidget*)> chooser);

// The Save of a history page: asks for the file, writes it with saveTo (which returns
// an error text, empty on success) and reports a failure through prompts.
void AskAndSaveWorkbook(
    QWidget* parent, TUserPrompts* prompts, const std::function<std::string(const QString&)>& saveTo);

} // namespace pl::ui
