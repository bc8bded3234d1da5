#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/platform/user_prompts.h"

namespace pl::test {

// Answers the core's questions from a script and records what was asked. A question
// beyond the script is answered with Cancel / No.
class ScriptedPrompts : public TUserPrompts {
public:
    std::deque<bool> answers;
    std::vector<std::string> asked;

    bool confirm(const std::string&, const std::string& text, Kind, bool) override
    {
        asked.push_back(text);
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void inform(const std::string&, const std::string& text, Kind) override { asked.push_back(text); }
    bool askText(const std::string&, const std::string& prompt, std::string&) override
    {
        asked.push_back(prompt);
        return false;
    }
};

} // namespace pl::test
