#pragma once

#include "core/platform/user_prompts.h"

#include <QProgressDialog>

#include <string>

namespace pl::ui {

// The progress window of a companion's long work (caption "Progress"), shown at once
// and window-modal over parent; its Cancel button stops work that can stop.
class TWorkProgress : public QProgressDialog {
public:
    TWorkProgress(const QString& label, QWidget* parent);
};

// The main program of the data folder appFolder: "Proplens" in it for a copy in a
// folder of its own, else the installed one found on the PATH.
QString MainProgramOf(const std::string& appFolder);

// When the main program of appFolder is not running, asks "Would you like to restart
// Proplens?" and on Yes starts it.
void OfferRestart(TUserPrompts& prompts, const std::string& caption, const std::string& appFolder);

} // namespace pl::ui
