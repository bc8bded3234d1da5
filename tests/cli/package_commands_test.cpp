// proplens-cli export and import: a property travels through a package into another
// portfolio with its figures and attachments.
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "json_value.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;

const std::string kWorkedID = "{C1C1C1C1-0000-4000-8000-000000000000}";

// Every value of a JSON record as "name=value" lines, tests included.
std::string flatten(const TJson& value)
{
    switch (value.kind) {
    case TJson::Null:
        return "null";
    case TJson::Bool:
        return value.boolean ? "true" : "false";
    case TJson::Number:
    case TJson::String:
        return value.text;
    case TJson::Array: {
        std::string out;
        for (const auto& item : value.items)
            out += flatten(item) + ";";
        return out;
    }
    case TJson::Object: {
        std::string out;
        for (const auto& [name, member] : value.members)
            out += name + "=" + flatten(member) + "\n";
        return out;
    }
    }
    return {};
}

TJson propertyOf(const fs::path& portfolio, const std::string& key)
{
    const TCliRun run = runCli({ "figures", portfolio.string() });
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    const auto doc = parseJson(run.Out);
    if (doc) {
        for (const TJson& p : (*doc)["properties"].items) {
            if (p["key"].text == key)
                return p;
        }
    }
    ADD_FAILURE() << "no property " << key;
    return {};
}

class PackageCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = m_temp.path();
        m_app = m_root / "app";
        fs::create_directories(m_app / "docs" / kWorkedID);
        fs::create_directories(m_app / "images" / kWorkedID);
        std::ofstream(m_app / "docs" / kWorkedID / "lease.txt") << "Lease until June.";
        std::ofstream(m_app / "images" / kWorkedID / "front.jpg", std::ios::binary)
            << std::string("\xFF\xD8\xFF\xE0", 4);
        fs::copy_file(fixturePath("cli", "portfolio.xml"), m_root / "source.xml");
        fs::copy_file(fixturePath("cli", "version0.xml"), m_root / "target.xml");
    }

    TempFolder m_temp;
    fs::path m_root;
    fs::path m_app;
};

TEST_F(PackageCommands, APropertyTravelsWithItsFiguresAndAttachments)
{
    const fs::path source = m_root / "source.xml";
    const TCliRun exported
        = runCli({ "export", "--app-folder", m_app.string(), source.string(), "P000", (m_root / "worked").string() });
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    const fs::path package = m_root / "worked.plp";
    EXPECT_EQ(exported.Out, package.string() + "\n");
    ASSERT_TRUE(fs::exists(package));
    EXPECT_FALSE(fs::exists(source.string() + ".bak")) << "export must not save the portfolio";

    const fs::path target = m_root / "target.xml";
    const std::string targetBefore = readFile(target);
    const TCliRun imported = runCli({ "import", "--app-folder", m_app.string(), target.string(), package.string() });
    ASSERT_EQ(imported.ExitCode, 0) << imported.Err;
    // Appended after the four properties of the target, with an ID of its own.
    ASSERT_EQ(imported.Out.rfind("P004 {", 0), 0u) << imported.Out;
    const std::string newID = imported.Out.substr(5, imported.Out.size() - 6);
    EXPECT_NE(newID, kWorkedID);
    EXPECT_EQ(readFile(target.string() + ".bak"), targetBefore);

    EXPECT_EQ(readFile(m_app / "docs" / newID / "lease.txt"), "Lease until June.");
    EXPECT_EQ(readFile(m_app / "images" / newID / "front.jpg"), std::string("\xFF\xD8\xFF\xE0", 4));

    const TJson original = propertyOf(source, "P000");
    const TJson copy = propertyOf(target, "P004");
    EXPECT_EQ(copy["ID"].text, newID);
    EXPECT_EQ(copy["Title"].text, "Worked example");
    EXPECT_EQ(flatten(copy["budget"]), flatten(original["budget"]));
    EXPECT_EQ(flatten(copy["actual"]), flatten(original["actual"]));
    // The earlier layout of the target was upgraded before it was saved as version 1.
    EXPECT_EQ(propertyOf(target, "P000")["PropertyType"].text, "1");
}

TEST_F(PackageCommands, BadInputChangesNothing)
{
    const std::string app = m_app.string();
    const std::string source = (m_root / "source.xml").string();
    const std::string target = (m_root / "target.xml").string();
    const std::string notPackage = fixturePath("cli", "Tables.xml");
    const std::string before = readFile(target);
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> reason;
    };
    const std::vector<Case> cases = {
        { { "export", source, "P000", "out.plp" }, { "give the program folder", "with --app-folder DIR" } },
        { { "export", "--app-folder", (m_root / "none").string(), source, "P000", "out.plp" },
            { "there is no folder \"" + (m_root / "none").string() + "\"" } },
        { { "export", "--app-folder", app, source, "P999", "out.plp" }, { source, "holds no property \"P999\"" } },
        { { "export", "--app-folder", app, source, "P000" }, { "expected FILE KEY OUT.plp" } },
        { { "import", "--app-folder", app, target, notPackage }, { notPackage } },
        { { "import", "--app-folder", app, target, (m_root / "none.plp").string() }, { "none.plp", "no such file" } },
        { { "import", "--app-folder", app, (m_root / "none.xml").string(), notPackage },
            { "none.xml", "no such file" } },
    };
    for (const auto& c : cases)
        expectBadInput(c.args, c.reason);
    EXPECT_EQ(readFile(target), before);
    EXPECT_FALSE(fs::exists(target + ".bak"));
    EXPECT_FALSE(fs::exists(m_root / "none.xml"));
}

// Import tells a package it cannot use (exit 2) from a disk it cannot write (exit 1),
// and changes nothing either way.
TEST_F(PackageCommands, ImportTellsABadPackageFromAFullDisk)
{
    const std::string app = m_app.string();
    const std::string package = (m_root / "worked.plp").string();
    const TCliRun exported
        = runCli({ "export", "--app-folder", app, (m_root / "source.xml").string(), "P000", package });
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    const std::string target = (m_root / "target.xml").string();
    const std::string before = readFile(target);

    const TCliRun full = runCli({ "import", "--app-folder", app, target, package }, 1000);
    EXPECT_EQ(full.ExitCode, 1) << full.Err;
    EXPECT_EQ(full.Out, "");
    EXPECT_NE(full.Err, "");

    // The same package cut short is damaged: bad input, whatever the disk.
    const std::string bytes = readFile(package);
    const std::string damaged = (m_root / "damaged.plp").string();
    writeFile(damaged, bytes.substr(0, bytes.size() - 40));
    expectBadInput({ "import", "--app-folder", app, target, damaged }, { "damaged.plp" });

    EXPECT_EQ(readFile(target), before);
    EXPECT_FALSE(fs::exists(target + ".bak"));
}

} // namespace
} // namespace pl::test
