#include "core/platform/file_sys.h"
#include "support/scripted_prompts.h"
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace pl {
namespace {

using test::exists;
using test::readFile;
using test::TempFolder;
using test::writeFile;

// Points $HOME at another folder for the life of the object.
class HomeOverride {
public:
    explicit HomeOverride(const std::string& home)
        : m_had(std::getenv("HOME") != nullptr)
        , m_previous(m_had ? std::getenv("HOME") : "")
    {
        ::setenv("HOME", home.c_str(), 1);
    }
    ~HomeOverride()
    {
        if (m_had)
            ::setenv("HOME", m_previous.c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    HomeOverride(const HomeOverride&) = delete;
    HomeOverride& operator=(const HomeOverride&) = delete;

private:
    bool m_had;
    std::string m_previous;
};

void makeFolders(const TempFolder& temp, std::initializer_list<const char*> folders)
{
    for (const char* folder : folders)
        std::filesystem::create_directories(temp.file(folder));
}

TEST(FileSys, MatchesMasksLikeTheProgramsFileLists)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        { "a.jpg", "*.jpg", true },
        { "A.JPG", "*.jpg", true },
        { "a.jpeg", "*.jpg", false },
        { "README", "*.*", true },
        { "README", "*", true },
        { "x.xml", "*.xml", true },
        { "x.xml.bak", "*.xml", false },
        { "ab.txt", "a?.txt", true },
        { "abc.txt", "a?.txt", false },
        { "20070303140509.xml", "2007*.xml", true },
        { "", "*", true },
        { "a", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " / " << c.mask;
}

TEST(FileSys, FolderTreeIsBreadthFirstAndSkipsLinks)
{
    TempFolder temp;
    makeFolders(temp, { "a/x/deep", "b/y", "c" });
    std::filesystem::create_directory_symlink(temp.file("a"), temp.file("b/link"));

    const TStringList tree = ListFolderTree(temp.path());
    const std::string root = temp.path() + "/";
    ASSERT_EQ(tree.size(), 7u);
    EXPECT_EQ(tree[0], root);
    auto depth = [&](const std::string& folder) { return std::count(folder.begin() + root.size(), folder.end(), '/'); };
    for (size_t i = 1; i < tree.size(); ++i)
        EXPECT_LE(depth(tree[i - 1]), depth(tree[i])) << tree[i];
    TStringList sorted(tree.begin(), tree.end());
    std::sort(sorted.begin(), sorted.end());
    const TStringList expected
        = { root, root + "a/", root + "a/x/", root + "a/x/deep/", root + "b/", root + "b/y/", root + "c/" };
    EXPECT_EQ(sorted, expected);

    TStringList names;
    ListSubFolders(temp.path(), names, false);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (TStringList { "a", "b", "c" }));
}

TEST(FileSys, ListsFilesPerMask)
{
    TempFolder temp;
    makeFolders(temp, { "pics/sub.jpg", "pics/nested" });
    for (const char* name : { "pics/a.jpg", "pics/b.bmp", "pics/c.txt", "pics/.hidden.jpg", "pics/nested/d.jpg" })
        writeFile(temp.file(name), "x");

    TStringList list;
    ListFiles(temp.file("pics"), "*.jpg;*.JPG", faAnyFile & ~faHidden, false, list);
    // Masks ignore letter case, so one file matches both masks; folders never match.
    EXPECT_EQ(list, (TStringList { "a.jpg", "a.jpg" }));

    list.clear();
    ListFiles(temp.file("pics"), "*.bmp; *.jpg", faAnyFile, true, list);
    std::sort(list.begin() + 1, list.end());
    EXPECT_EQ(list, (TStringList { temp.file("pics/b.bmp"), temp.file("pics/.hidden.jpg"), temp.file("pics/a.jpg") }));

    list.clear();
    ListFilesRecursive(temp.file("pics"), "*.jpg", 0, true, list);
    EXPECT_EQ(list, (TStringList { temp.file("pics/a.jpg"), temp.file("pics/nested/d.jpg") }));

    list.clear();
    ListFiles(temp.file("missing"), "*.*", faAnyFile, true, list);
    EXPECT_TRUE(list.empty());
}

TEST(FileSys, DeleteFolderEmptiesWithoutFollowingLinks)
{
    TempFolder temp;
    makeFolders(temp, { "outside", "images/{ID}/nested/deeper", "images/{ID}/locked" });
    writeFile(temp.file("outside/keep.txt"), "keep");
    writeFile(temp.file("images/{ID}/a.jpg"), "a");
    writeFile(temp.file("images/{ID}/nested/deeper/b.jpg"), "b");
    writeFile(temp.file("images/{ID}/locked/c.jpg"), "c");
    ::chmod(temp.file("images/{ID}/locked/c.jpg").c_str(), 0444);
    std::filesystem::create_directory_symlink(temp.file("outside"), temp.file("images/{ID}/dirlink"));
    std::filesystem::create_symlink(temp.file("outside/keep.txt"), temp.file("images/{ID}/filelink"));

    test::ScriptedPrompts prompts;
    int steps = 0;
    DeleteFolder(temp.file("images/{ID}"), prompts, temp.path(), [&](const TProgressStep&) {
        ++steps;
        return true;
    });
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("images/{ID}")));
    EXPECT_TRUE(std::filesystem::is_empty(temp.file("images/{ID}")));
    EXPECT_EQ(readFile(temp.file("outside/keep.txt")), "keep");

    // A folder given as a link is not emptied through it.
    std::filesystem::create_directory_symlink(temp.file("outside"), temp.file("viaLink"));
    DeleteFolder(temp.file("viaLink"), prompts, temp.path());
    EXPECT_TRUE(exists(temp.file("outside/keep.txt")));

    // A relative folder is taken below the program folder.
    makeFolders(temp, { "docs/{ID}" });
    writeFile(temp.file("docs/{ID}/x.pdf"), "x");
    DeleteFolder("docs/{ID}", prompts, temp.path());
    EXPECT_FALSE(exists(temp.file("docs/{ID}/x.pdf")));
    EXPECT_TRUE(exists(temp.file("docs/{ID}")));
}

// One case of the deletion guard: the folder, the answers given, how many questions
// are asked, whether the deletion goes ahead and what the first question says of the
// folder (the whole question for the root).
struct GuardCase {
    std::string folder;
    std::deque<bool> answers;
    size_t questions;
    bool proceeds;
    std::string says;
};

const char* const kRootQuestion
    = "Are you crazy. This is the root directory!!!!!\rIf you really really want to  do this Click OK!";

void expectGuard(const GuardCase& c)
{
    test::ScriptedPrompts prompts;
    prompts.confirmAnswers = c.answers;
    std::string resolved;
    EXPECT_EQ(confirmFolderDeletion(c.folder, prompts, "/program", resolved), c.proceeds) << c.folder;
    ASSERT_EQ(prompts.shown.size(), c.questions) << c.folder;
    if (c.questions == 0)
        return;
    if (c.says == kRootQuestion) {
        EXPECT_EQ(prompts.texts()[0], c.says);
    } else {
        EXPECT_NE(prompts.texts()[0].find("\"" + resolved + "\" " + c.says), std::string::npos) << prompts.texts()[0];
    }
    if (c.questions == 2) {
        EXPECT_EQ(prompts.texts()[1].substr(0, 28), "ARE YOU OUT OF YOUR MIND!!!!");
    }
}

TEST(FileSys, DeleteFolderGuardsTheRoot)
{
    // The guard alone is exercised: a test must never be able to empty "/".
    const GuardCase cases[] = {
        { "/", { false }, 1, false, kRootQuestion },
        { "/", { true, false }, 2, false, kRootQuestion },
        { "/", { true, true }, 2, true, kRootQuestion },
        { "", { true, false }, 2, false, kRootQuestion },
        { "//", { false }, 1, false, kRootQuestion },
        { "/tmp/..", { true, false }, 2, false, kRootQuestion },
        { "/tmp/../", { false }, 1, false, kRootQuestion },
        { "..", { false }, 1, false, kRootQuestion },
    };
    for (const auto& c : cases)
        expectGuard(c);
    test::ScriptedPrompts prompts;
    std::string resolved;
    EXPECT_TRUE(confirmFolderDeletion("images/{ID}", prompts, "/program/", resolved));
    EXPECT_EQ(resolved, "/program/images/{ID}/");
}

TEST(FileSys, DeleteFolderGuardsMountPointsAndTheHomeFolder)
{
    // The guard alone is exercised, as for the root.
    TempFolder temp;
    makeFolders(temp, { "home/user/images", "plain" });
    std::filesystem::create_directory_symlink(temp.file("home/user"), temp.file("homeLink"));
    const HomeOverride home(temp.file("home/user"));

    // /proc is a file system of its own on every Linux system.
    const GuardCase cases[] = {
        { "/proc", { false }, 1, false, "is the top of a drive" },
        { "/proc/", { true, false }, 2, false, "is the top of a drive" },
        { "/proc", { true, true }, 2, true, "is the top of a drive" },
        { temp.file("home/user"), { false }, 1, false, "is your home folder" },
        { temp.file("homeLink"), { true, false }, 2, false, "is your home folder" },
        { temp.file("home/user/images/.."), { false }, 1, false, "is your home folder" },
        { temp.file("home/user/images"), {}, 0, true, "" },
        { temp.file("plain"), {}, 0, true, "" },
        { temp.file("missing"), {}, 0, true, "" },
    };
    for (const auto& c : cases)
        expectGuard(c);

    // Refused, nothing in the home folder goes.
    writeFile(temp.file("home/user/keep.txt"), "keep");
    test::ScriptedPrompts prompts;
    prompts.confirmAnswers = { false };
    DeleteFolder(temp.file("home/user"), prompts, temp.path());
    EXPECT_EQ(readFile(temp.file("home/user/keep.txt")), "keep");
}

// A document the user opens from outside must be a regular file they may read; a pipe
// is refused without waiting for a writer, a device without being opened.
TEST(FileSys, OnlyReadableRegularFilesAreOpenedAsDocuments)
{
    TempFolder temp;
    writeFile(temp.file("house.plp"), "package");
    std::filesystem::create_symlink(temp.file("house.plp"), temp.file("link.plp"));
    std::filesystem::create_symlink(temp.file("gone.plp"), temp.file("broken.plp"));
    std::filesystem::create_directory(temp.file("folder.plp"));
    ASSERT_EQ(::mkfifo(temp.file("pipe.plp").c_str(), 0600), 0);
    writeFile(temp.file("secret.plp"), "package");
    std::filesystem::permissions(temp.file("secret.plp"), std::filesystem::perms::owner_write);

    struct Case {
        std::string path;
        std::vector<std::string> parts; // empty: accepted
    };
    const Case cases[] = {
        { temp.file("house.plp"), {} },
        { temp.file("link.plp"), {} },
        { temp.file("missing.plp"), { "missing.plp", "no such file", "moved" } },
        { temp.file("broken.plp"), { "broken.plp", "no such file" } },
        { temp.file("house.plp/inner.plp"), { "inner.plp", "no such file" } },
        { temp.file("folder.plp"), { "folder.plp", "is a folder, not a property package", "Open the file itself" } },
        { temp.file("pipe.plp"), { "pipe.plp", "device, pipe or socket", "cannot be a property package" } },
        { "/dev/null", { "/dev/null", "device, pipe or socket" } },
        { "", { "No file was given", "choose a property package" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Status checked = CheckReadableFile(c.path, "a property package");
        EXPECT_EQ(checked.ok(), c.parts.empty()) << (checked.ok() ? "" : checked.error());
        for (const std::string& part : c.parts)
            EXPECT_NE(checked.error().find(part), std::string::npos) << checked.error();
    }

    // Permissions hold for a user without privileges only.
    EXPECT_EQ(test::runUnprivileged([&] {
        const Status checked = CheckReadableFile(temp.file("secret.plp"), "a property package");
        return !checked.ok() && checked.error().find("not allowed to read it") != std::string::npos
                && checked.error().find("secret.plp") != std::string::npos
            ? 0
            : 1;
    }),
        0);
}

} // namespace
} // namespace pl
