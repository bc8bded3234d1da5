#include "qtcommon/message_prompts.h"

#include "qtcommon/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace pl::ui {

namespace {

QMessageBox::Icon iconOf(TUserPrompts::Kind kind)
{
    switch (kind) {
    case TUserPrompts::Kind::Warning:
        return QMessageBox::Warning;
    case TUserPrompts::Kind::Error:
        return QMessageBox::Critical;
    case TUserPrompts::Kind::Question:
        return QMessageBox::Question;
    case TUserPrompts::Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

// "\r" is the line break of the program's texts; a "\r\n" pair counts once.
QString boxText(const std::string& text)
{
    QString result = toQt(text);
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

bool g_answeredAsCancel = false;

QString boxCaption(const std::string& caption)
{
    return caption.empty() ? QStringLiteral("Proplens") : toQt(caption);
}

} // namespace

void SetBoxesAnsweredAsCancel(bool answered)
{
    g_answeredAsCancel = answered;
}

void AnswerOpenBoxesAsCancel()
{
    // Bounded: a widget that will not go must not keep this going.
    for (int i = 0; i < 32; ++i) {
        QWidget* open = QApplication::activeModalWidget();
        if (!open)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(open))
            dialog->reject();
        else
            open->close();
        if (QApplication::activeModalWidget() == open)
            return;
    }
}

void ShowMessage(QWidget* parent, const std::string& caption, const std::string& text, TUserPrompts::Kind kind)
{
    if (g_answeredAsCancel)
        return;
    QMessageBox box(iconOf(kind), boxCaption(caption), boxText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool AskQuestion(
    QWidget* parent, const std::string& caption, const std::string& text, TUserPrompts::Kind kind, bool yesNo)
{
    if (g_answeredAsCancel)
        return false;
    const QMessageBox::StandardButton accept = yesNo ? QMessageBox::Yes : QMessageBox::Ok;
    const QMessageBox::StandardButton reject = yesNo ? QMessageBox::No : QMessageBox::Cancel;
    QMessageBox box(iconOf(kind), boxCaption(caption), boxText(text), accept | reject, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(accept);
    box.setEscapeButton(reject);
    return box.exec() == accept;
}

bool TMessageBoxPrompts::confirm(const std::string& caption, const std::string& text, Kind kind, bool yesNo)
{
    return AskQuestion(m_parent, caption, text, kind, yesNo);
}

void TMessageBoxPrompts::inform(const std::string& caption, const std::string& text, Kind kind)
{
    ShowMessage(m_parent, caption, text, kind);
}

bool TMessageBoxPrompts::askText(const std::string& caption, const std::string& prompt, std::string& value)
{
    if (g_answeredAsCancel)
        return false;
    bool ok = false;
    const QString answer
        = QInputDialog::getText(m_parent, boxCaption(caption), boxText(prompt), QLineEdit::Normal, toQt(value), &ok);
    if (ok)
        value = fromQt(answer);
    return ok;
}

} // namespace pl::ui
