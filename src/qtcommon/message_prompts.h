#pragma once

#include "core/platform/user_prompts.h"

#include <string>

class QWidget;

namespace pl::ui {

// While set, no box is shown: a message goes unseen and a question is answered as
// No/Cancel, so a companion's close request is never held up by boxes nobody is there
// to answer (a start-up error before a scheduled backup, say).
void SetBoxesAnsweredAsCancel(bool answered);

// Answers every box and dialog open now as Cancel (their reject), innermost first;
// each returns from its exec once the event loop runs again.
void AnswerOpenBoxesAsCancel();

// Message boxes for the texts of the program, which break lines with "\r".
void ShowMessage(QWidget* parent, const std::string& caption, const std::string& text,
    TUserPrompts::Kind kind = TUserPrompts::Kind::Information);
// Yes/No (or OK/Cancel) question; true for Yes (OK).
bool AskQuestion(QWidget* parent, const std::string& caption, const std::string& text,
    TUserPrompts::Kind kind = TUserPrompts::Kind::Question, bool yesNo = true);

// What the core asks the user, answered with modal message boxes over parent.
class TMessageBoxPrompts : public TUserPrompts {
public:
    explicit TMessageBoxPrompts(QWidget* parent = nullptr)
        : m_parent(parent)
    {
    }
    void setParent(QWidget* parent) { m_parent = parent; }

    bool confirm(
        const std::string& caption, const std::string& text, Kind kind = Kind::Question, bool yesNo = false) override;
    void inform(const std::string& caption, const std::string& text, Kind kind = Kind::Information) override;
    bool askText(const std::string& caption, const std::string& prompt, std::string& value) override;

private:
    QWidget* m_parent;
};

} // namespace pl::ui
