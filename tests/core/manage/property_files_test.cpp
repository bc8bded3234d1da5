#include "core/manage/program_session.h"
#include "core/manage/property_files.h"
#include "core/model/calculator_data.h"
#include "core/store/properties_dao.h"
#include "support/program_folder.h"
#include "support/scripted_prompts.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace pl {
namespace {

namespace fs = std::filesystem;

TDate at(int hour, int minute, int second, int millisecond)
{
    return encodeDateTime({ 2024, 3, 9, hour, minute, second, millisecond });
}

TEST(PictureNames, StampNamesCarryTheMillisecondAndNeverCollide)
{
    EXPECT_EQ(PictureStampName(at(7, 5, 3, 42)), "20240309070503042.jpg");
    EXPECT_EQ(PictureStampName(at(23, 59, 59, 999)), "20240309235959999.jpg");

    test::ProgramFolder program;
    const fs::path folder = program.images("{P}");
    fs::create_directories(folder);
    const TDate when = at(7, 5, 3, 42);
    EXPECT_EQ(FreePictureName(folder, when).filename(), "20240309070503042.jpg");
    program.write("images/{P}/20240309070503042.jpg", "a");
    EXPECT_EQ(FreePictureName(folder, when).filename(), "20240309070503042-1.jpg");
    program.write("images/{P}/20240309070503042-1.jpg", "b");
    EXPECT_EQ(FreePictureName(folder, when).filename(), "20240309070503042-2.jpg");
}

TEST(PictureNames, ScaledHeightKeepsTheAspectRatio)
{
    const struct {
        int width, height, scaled;
    } cases[] = { { 1280, 960, 480 }, { 640, 480, 480 }, { 320, 240, 480 }, { 1000, 333, 213 }, { 3, 1, 213 },
        { 1920, 1, 0 }, { 0, 480, 0 }, { 640, 0, 0 }, { -5, 10, 0 } };
    for (const auto& item : cases)
        EXPECT_EQ(ScaledPictureHeight(item.width, item.height), item.scaled) << item.width << "x" << item.height;
}

TEST(PictureNames, OnlyPlainFileNamesAreAccepted)
{
    const std::pair<const char*, bool> cases[] = {
        { "front.jpg", true },
        { "my house.JPG", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "../front.jpg", false },
        { "sub/front.jpg", false },
        { "..\\front.jpg", false },
        { "/etc/passwd", false },
        { "C:front.jpg", false },
        { "bad\nname.jpg", false },
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFileName(name), plain) << name;
}

class LegacyPicture : public ::testing::Test {
protected:
    TCalculatorData& property(const std::string& id, const std::string& image)
    {
        auto made = std::make_unique<TCalculatorData>(fs::path(program.root()));
        made->SetID(id);
        made->DemographicData().PropertyDetails().SetImage(image);
        m_properties.push_back(std::move(made));
        return *m_properties.back();
    }

    test::ProgramFolder program;

private:
    std::vector<std::unique_ptr<TCalculatorData>> m_properties;
};

TEST_F(LegacyPicture, MovesALooseFileIntoThePropertysFolderAndClearsTheName)
{
    program.write("images/front.jpg", "picture");
    program.write("images/{P}/20240309070503042.jpg", "already there");
    TCalculatorData& house = property("{P}", "front.jpg");

    const auto moved = AdoptLegacyPicture(house, at(7, 5, 3, 42));

    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->filename(), "20240309070503042-1.jpg");
    EXPECT_EQ(program.read("images/{P}/20240309070503042-1.jpg"), "picture");
    EXPECT_FALSE(program.exists("images/front.jpg"));
    EXPECT_EQ(house.DemographicData().PropertyDetails().Image(), "");
}

TEST_F(LegacyPicture, NamesThatAreNotPlainFilesInImagesMoveNothing)
{
    program.write("outside.jpg", "not the program's");
    program.write("images/{Q}/theirs.jpg", "another property's");
    for (const std::string& name :
        std::vector<std::string> { "../outside.jpg", "{Q}/theirs.jpg", program.root() + "outside.jpg", "gone.jpg" }) {
        TCalculatorData& house = property("{P}", name);
        EXPECT_FALSE(AdoptLegacyPicture(house, at(1, 0, 0, 0))) << name;
        EXPECT_EQ(house.DemographicData().PropertyDetails().Image(), "") << name;
    }
    EXPECT_TRUE(program.exists("outside.jpg"));
    EXPECT_TRUE(program.exists("images/{Q}/theirs.jpg"));
    EXPECT_TRUE(program.files("images/{P}").empty());
}

// Every property's loose picture survives the start, not only the one shown first:
// the session moves them all before the clean-up deletes the loose pictures.
TEST(LegacyPictures, EveryPropertyKeepsItsPictureAcrossTheStartUpCleanUp)
{
    test::ProgramFolder program;
    {
        TPropertiesDAO dao(program.data() + "20200101000000.xml");
        TPortfolioHeader header;
        header.ID = "{F}";
        header.Title = "Old";
        header.Version = 1;
        std::vector<std::unique_ptr<TCalculatorData>> list;
        for (const char* id : { "{A}", "{B}" }) {
            auto made = std::make_unique<TCalculatorData>(fs::path());
            made->SetID(id);
            made->SetTitle(id);
            made->DemographicData().PropertyDetails().SetImage(std::string(id) + ".jpg");
            list.push_back(std::move(made));
        }
        ASSERT_TRUE(dao.WritePortfolio(header, list));
    }
    program.write("images/{A}.jpg", "first");
    program.write("images/{B}.jpg", "second");
    program.write("images/stray.jpg", "nobody's");

    test::ScriptedPrompts prompts;
    TProgramSession session(program.root(), prompts);
    ASSERT_TRUE(session.CleanUpAtStart());

    ASSERT_EQ(program.files("images/{A}").size(), 1u);
    ASSERT_EQ(program.files("images/{B}").size(), 1u);
    EXPECT_EQ(program.read("images/{A}/" + program.files("images/{A}")[0]), "first");
    EXPECT_EQ(program.read("images/{B}/" + program.files("images/{B}")[0]), "second");
    EXPECT_FALSE(program.exists("images/stray.jpg"));
    for (const auto& property : session.Portfolios().Portfolios()[0]->PropertyManager().PropertyList())
        EXPECT_EQ(property->DemographicData().PropertyDetails().Image(), "");
}

TEST(Documents, FilesThatCouldRunAProgramAreRefused)
{
    test::ProgramFolder program;
    const struct {
        const char* name;
        const char* content;
        bool executable;
        bool refused;
    } cases[] = {
        { "lease.pdf", "%PDF-1.4", false, false },
        { "notes.txt", "plain words", false, false },
        { "photo.JPG", "\xFF\xD8\xFF", false, false },
        { "tool.pdf", "%PDF-1.4", true, true },
        { "launcher.desktop", "[Desktop Entry]", false, true },
        { "LAUNCHER.Desktop", "[Desktop Entry]", false, true },
        { "setup.sh", "echo", false, true },
        { "readme.txt", "#!/bin/sh\nrm -rf ~", false, true },
        { "invoice.pdf",
            "\x7F"
            "ELF\x02",
            false, true },
        { "report.doc", "MZ\x90", false, true },
        { "run.py", "print(1)", false, true },
        { "setup.EXE", "x", false, true },
    };
    for (const auto& item : cases) {
        program.write(std::string("docs/{P}/") + item.name, item.content);
        const fs::path path = program.docs("{P}") / item.name;
        if (item.executable)
            fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
        EXPECT_EQ(IsRunnableFile(path), item.refused) << item.name;
        EXPECT_EQ(DocumentRefusal(path).empty(), !item.refused) << item.name;
    }
    EXPECT_TRUE(IsRunnableFile(program.docs("{P}") / "missing.pdf"));
    EXPECT_TRUE(IsRunnableFile(program.docs("{P}"))) << "a folder is not a document";
}

} // namespace
} // namespace pl
