#pragma once

#include <QString>

class QWidget;

namespace pl::ui {

// Asks where to save a history workbook ("Save your history", .xlsx, asking before
// replacing a file); empty when cancelled. The name always ends in ".xlsx".
QString AskWorkbookName(QWidget* parent);

} // namespace pl::ui
