#include "shell_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdlib.h>

#include "core/model/calculator_data.h"
#include "core/store/properties_dao.h"

namespace pl::test {

void ensureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_ui_shell";
    static char* argv[] = {name, nullptr};
    // Lives until the program ends.
    new QApplication(argc, argv);
}

ProgramFolder::ProgramFolder()
{
    char pattern[] = "/tmp/plshell-XXXXXX";
    m_path = ::mkdtemp(pattern);
}

ProgramFolder::~ProgramFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

void ProgramFolder::write(const std::string& relative, const std::string& content) const
{
    const std::filesystem::path target = file(relative);
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << content;
}

std::string ProgramFolder::read(const std::string& relative) const
{
    std::ifstream in(file(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ProgramFolder::exists(const std::string& relative) const
{
    return std::filesystem::exists(file(relative));
}

std::vector<std::string> ProgramFolder::files(const std::string& folder) const
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file(folder), ec))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ProgramFolder::portfolios() const
{
    std::vector<std::string> names = files("data");
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".xml"); });
    return names;
}

void ProgramFolder::writeOptions(std::initializer_list<std::pair<const char*, const char*>> options) const
{
    std::string xml = "<root>\n    <Options>\n";
    for (const auto& [name, value] : options)
        xml += std::string("        <") + name + " value=\"" + value + "\"/>\n";
    xml += "    </Options>\n</root>\n";
    write("conf/Config.xml", xml);
}

void ProgramFolder::writePortfolio(const std::string& fileName, const std::string& title,
                                   const std::vector<std::pair<std::string, TPropertyType>>& properties) const
{
    std::filesystem::create_directories(file("data"));
    TPropertiesDAO dao(file("data/" + fileName));
    TPortfolioHeader header;
    static int count = 0;
    char id[64];
    std::snprintf(id, sizeof id, "{00000000-0000-0000-0000-%012d}", ++count);
    header.ID = id;
    header.Title = title;
    header.Version = 1;
    std::vector<std::unique_ptr<TCalculatorData>> list;
    for (const auto& [propertyTitle, type] : properties) {
        auto property = std::make_unique<TCalculatorData>(std::filesystem::path());
        property->SetTitle(propertyTitle);
        property->SetPropertyType(type);
        list.push_back(std::move(property));
    }
    dao.WritePortfolio(header, list);
    // Only the program's own saves leave a backup copy.
    std::filesystem::remove(file("data/" + fileName + ".bak"));
}

BoxAnswerer::BoxAnswerer(bool accept)
    : m_accept(accept)
{
    m_timer.setInterval(20);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        if (!box)
            return;
        m_texts << box->text();
        static const QMessageBox::StandardButton accepting[] = {QMessageBox::Yes, QMessageBox::Ok};
        static const QMessageBox::StandardButton refusing[] = {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok};
        QAbstractButton* answer = nullptr;
        for (QMessageBox::StandardButton button : m_accept ? std::vector(std::begin(accepting), std::end(accepting))
                                                          : std::vector(std::begin(refusing), std::end(refusing)))
            if (!answer)
                answer = box->button(button);
        if (answer)
            answer->click();
    });
    m_timer.start();
}

BoxAnswerer::~BoxAnswerer() = default;

} // namespace pl::test
