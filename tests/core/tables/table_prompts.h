#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/platform/user_prompts.h"

namespace pl::test {

// Answers the tables editor's questions from a script and records every caption and
// text it was shown. An unscripted question is answered with Cancel.
class TablePrompts : public TUserPrompts {
public:
    // Answers of confirm, in order.
    std::deque<bool> confirms;
    // Answers of askText in order; an entry with ok false is a Cancel.
    struct TextAnswer {
        bool ok;
        std::string text;
    };
    std::deque<TextAnswer> texts;

    // "caption | text" of every question and message, in order; askText also records
    // the value the input started with.
    std::vector<std::string> shown;

    bool confirm(const std::string& caption, const std::string& text, Kind, bool) override
    {
        shown.push_back(caption + " | " + text);
        if (confirms.empty())
            return false;
        const bool answer = confirms.front();
        confirms.pop_front();
        return answer;
    }
    void inform(const std::string& caption, const std::string& text, Kind kind) override
    {
        shown.push_back(caption + " | " + text + (kind == Kind::Error ? " (error)" : ""));
    }
    bool askText(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        shown.push_back(caption + " | " + prompt + " [" + value + "]");
        if (texts.empty())
            return false;
        const TextAnswer answer = texts.front();
        texts.pop_front();
        if (answer.ok)
            value = answer.text;
        return answer.ok;
    }
};

} // namespace pl::test
