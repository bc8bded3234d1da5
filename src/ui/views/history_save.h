#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace pl {
class TUserPrompts;
} // namespace pl

namespace pl::ui {

class TFileChooser;

// Asks files where to save a workbook (the chooser titled caption, .xlsx, asking before
// replacing a file, starting where the last report was saved); empty when cancelled or
// without a chooser. The name always ends in ".xlsx".
QString AskWorkbookName(
    TFileChooser* files, QWidget* parent, const QString& caption = QStringLiteral("Save your history"));

// What a page saves as a workbook: the title of its questions and the sentence that
// opens a failure's message.
struct TWorkbookSave {
    std::string Caption = "Save your history";
    std::string Failure = "The history could not be saved.";
};

// The Save of a page: asks files for the file, writes it with saveTo (which returns an error
// text, empty on success) and reports a failure through prompts.
void AskAndSaveWorkbook(QWidget* parent, TUserPrompts* prompts, TFileChooser* files,
    const std::function<std::string(const QString&)>& saveTo, const TWorkbookSave& what = {});

} // namespace pl::ui
