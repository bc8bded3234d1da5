#pragma once

#include "qtcommon/file_chooser.h"

#include <deque>
#include <string>
#include <vector>

namespace pl::test {

// Answers the file and folder questions from a script and records each question. A
// question beyond the script is cancelled.
class ScriptedFileChooser : public ui::TFileChooser {
public:
    // Which of the four calls asked.
    enum class Call { Save, Open, OpenSeveral, Folder };

    // One question as it was asked.
    struct Asked {
        Call call;
        ui::TFileRequest request;
    };

    // The answers, in order: the files chosen (the first one for the calls that take
    // one), none for a cancel.
    std::deque<QStringList> answers;
    // Every question asked, in order.
    std::vector<Asked> asked;

    // Adds the answer file (empty: a cancel) to the script.
    void answer(const QString& file);
    void answer(const std::string& file);

    QString save(QWidget* parent, const ui::TFileRequest& request) override;
    QString open(QWidget* parent, const ui::TFileRequest& request) override;
    QStringList openSeveral(QWidget* parent, const ui::TFileRequest& request) override;
    QString folder(QWidget* parent, const ui::TFileRequest& request) override;

private:
    QStringList next(Call call, const ui::TFileRequest& request);
};

} // namespace pl::test
