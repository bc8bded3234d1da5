#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "../store/temp_folder.h"
#include "scripted_prompts.h"
#include "core/store/properties_dao.h"

namespace pl::test {

// Scripted prompts that also answer text questions: each answer is taken in turn;
// none left means Cancel.
class TextPrompts : public ScriptedPrompts {
public:
    std::deque<std::string> textAnswers;

    bool askText(const std::string& caption, const std::string& prompt, std::string& value) override
    {
        asked.push_back(caption + "|" + prompt + "|" + value);
        if (textAnswers.empty())
            return false;
        value = textAnswers.front();
        textAnswers.pop_front();
        return true;
    }
};

// A program folder in a fresh temporary folder, with its data folder.
class ProgramFolder {
public:
    ProgramFolder() { std::filesystem::create_directories(data()); }

    std::string root() const { return m_temp.path() + "/"; }
    std::string data() const { return m_temp.path() + "/data/"; }
    std::filesystem::path images(const std::string& id) const { return std::filesystem::path(root()) / "images" / id; }
    std::filesystem::path docs(const std::string& id) const { return std::filesystem::path(root()) / "docs" / id; }

    // The store of a portfolio file of the data folder, made when missing.
    std::unique_ptr<TPropertiesDAO> store(const std::string& name) const
    {
        return std::make_unique<TPropertiesDAO>(data() + name, root());
    }

private:
    TempFolder m_temp;
};

} // namespace pl::test
