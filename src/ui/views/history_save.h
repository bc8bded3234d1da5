#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pl::ui {

// Asks where to save a history workbook ("Save your history", .xlsx, asking before
// replacing a file); empty when cancelled. The name always ends in ".xlsx".
QString AskWorkbookName(QWidget* parent);

// Replaces the file dialog of AskWorkbookName (an empty function restores it), as a
// script or test that drives the page chooses the file itself.
void SetWorkbookNameChooser(std::function<QString(QWidget*)> chooser);

} // namespace pl::ui
