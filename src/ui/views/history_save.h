#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace pl {
class TUserPrompts;
} // namespace pl

namespace pl::ui {

// Asks where to save a workbook (the dialog titled caption, .xlsx, asking before
// replacing a file); empty when cancelled. The name always ends in ".xlsx".
QString AskWorkbookName(QWidget* parent, const QString& caption = QStringLiteral("Save your history"));

// Replaces the file dialog of AskWorkbookName (an empty function restores it), as a
// script or test that drives the page chooses the file itself.
void SetWorkbookNameChooser(std::function<QString(QWidget*)> chooser);

// What a page saves as a workbook: the title of its questions and the sentence that
// opens a failure's message.
struct TWorkbookSave {
    std::string Caption = "Save your history";
    std::string Failure = "The history could not be saved.";
};

// The Save of a page: asks for the file, writes it with saveTo (which returns an error
// text, empty on success) and reports a failure through prompts.
void AskAndSaveWorkbook(QWidget* parent, TUserPrompts* prompts,
    const std::function<std::string(const QString&)>& saveTo, const TWorkbookSave& what = {});

} // namespace pl::ui
