#include "support/scripted_file_chooser.h"

namespace pl::test {

void ScriptedFileChooser::answer(const QString& file)
{
    answers.push_back(file.isEmpty() ? QStringList() : QStringList { file });
}

void ScriptedFileChooser::answer(const std::string& file)
{
    answer(QString::fromStdString(file));
}

QStringList ScriptedFileChooser::next(Call call, const ui::TFileRequest& request)
{
    asked.push_back({ call, request });
    if (answers.empty())
        return {};
    QStringList files = answers.front();
    answers.pop_front();
    return files;
}

QString ScriptedFileChooser::save(QWidget*, const ui::TFileRequest& request)
{
    return next(Call::Save, request).value(0);
}

QString ScriptedFileChooser::open(QWidget*, const ui::TFileRequest& request)
{
    return next(Call::Open, request).value(0);
}

QStringList ScriptedFileChooser::openSeveral(QWidget*, const ui::TFileRequest& request)
{
    return next(Call::OpenSeveral, request);
}

QString ScriptedFileChooser::folder(QWidget*, const ui::TFileRequest& request)
{
    return next(Call::Folder, request).value(0);
}

} // namespace pl::test
