// Zip packages are unpacked into their folder only, whole or not at all.
#include "core/update/zip_extract.h"
#include "support/temp_folder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "update_test_support.h"

namespace pl::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The expected modes are decimal: 420 is 0644 and 493 is 0755. The set-user-ID bit of 0104755 is
// gone from "tool", and "plain.txt", whose mode is 0, gets 0644.
TEST(ZipExtract, UnpacksPathsReplacingFilesAndKeepingOnlyTheOwnersExecuteBit)
{
    TempFolder folder;
    const fs::path target = folder / "conf";
    // Both files exist before extraction. "Tables.merge" must be overwritten, and "keep.txt",
    // which is not in the archive, must stay as it was, so extraction does not empty the folder
    // first.
    writeFile(target / "Tables.merge", "old tables");
    writeFile(target / "keep.txt", "untouched");
    const std::string zip = MakeZip({
        { "Tables.merge", "new tables" },
        { "sub\\dos.txt", "backslash path" },
        { "sub/deeper/", "", 040755 },
        { "sub/deeper/tool", "#!/bin/sh\n", 0104755 }, // set-user-ID dropped
        { "plain.txt", "no unix mode", 0 },
    });
    // Each progress step is stored as a percentage with its text. std::max turns a Total of 0 into
    // 1 so the division cannot be by zero, and a step with Done 3 of Total 4 is stored as 75.
    std::vector<std::pair<std::uint64_t, std::string>> steps;
    const auto written = ExtractZip(zip, target.string(), TZipExec::FromArchive, [&](const TProgressStep& step) {
        steps.emplace_back(step.Done * 100 / std::max<std::uint64_t>(step.Total, 1), std::string(step.Text));
        // Returning true lets the extraction go on.
        return true;
    });
    ASSERT_TRUE(written) << written.error();
    // Only file entries are listed, in archive order and with their names as stored. The backslash
    // name keeps its backslash, and the folder entry "sub/deeper/" does not appear.
    EXPECT_EQ(
        written.value(), (std::vector<std::string> { "Tables.merge", "sub\\dos.txt", "sub/deeper/tool", "plain.txt" }));
    // On disk "sub\\dos.txt" becomes "sub/dos.txt", and "sub/" is created although no entry names
    // it. The mode of "keep.txt" is read back from disk because extraction leaves it as it was.
    EXPECT_EQ(treeOf(target),
        (std::map<std::string, std::string> {
            { "Tables.merge", "new tables [mode 420]" },
            { "keep.txt",
                "untouched [mode " + std::to_string(unsigned(fs::status(target / "keep.txt").permissions()) & 0777)
                    + "]" },
            { "plain.txt", "no unix mode [mode 420]" },
            { "sub/", "" },
            { "sub/deeper/", "" },
            { "sub/deeper/tool", "#!/bin/sh\n [mode 493]" },
            { "sub/dos.txt", "backslash path [mode 420]" },
        }));
    // The last step reports 100% and the first step names the first entry.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().first, 100u);
    EXPECT_EQ(steps.front().second, "Tables.merge");
}

TEST(ZipExtract, EveryFileBecomesExecutableWhenAsked)
{
    TempFolder folder;
    // Under TZipExec::All, "PLTool" gets the owner execute bit even though its entry carries the
    // default mode 0100644.
    ASSERT_TRUE(ExtractZip(MakeZip({ { "PLTool", "x" } }), folder.file("tools"), TZipExec::All));
    EXPECT_EQ(fs::status(folder / "tools" / "PLTool").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

TEST(ZipExtract, HostileOrBrokenPackagesWriteNothingAnywhere)
{
    std::string corrupt = MakeZip({ { "a.txt", std::string(5000, 'a') + "end" } });
    corrupt[40] ^= 0x55; // inside the packed data: the checksum fails
    // With tight limits, three one-byte entries exceed MaxEntries of 2, and a single 101-byte
    // entry is one byte over MaxTotalBytes of 100.
    TZipLimits tight;
    tight.MaxEntries = 2;
    tight.MaxTotalBytes = 100;
    // Most cases put a valid "good.txt" ahead of the bad entry, so nothing may be written before
    // the failure is found. The bomb is 4u << 20 = 4,194,304 zero bytes, which deflate to very
    // little. For an empty input the error only has to mention a zip.
    const struct {
        const char* what;
        std::string zip;
        TZipLimits limits;
        const char* reason;
    } cases[] = {
        { "parent folder", MakeZip({ { "good.txt", "g" }, { "../escape.txt", "x" } }), {}, "outside its folder" },
        { "parent folder, backslashes", MakeZip({ { "good.txt", "g" }, { "sub\\..\\..\\x", "x" } }), {},
            "outside its folder" },
        { "absolute name", MakeZip({ { "good.txt", "g" }, { "/tmp/abs.txt", "x" } }), {}, "outside its folder" },
        { "drive name", MakeZip({ { "C:evil.txt", "x" } }), {}, "outside its folder" },
        { "symbolic link", MakeZip({ { "good.txt", "g" }, { "link", "/etc/passwd", 0120777 } }), {},
            "link or another special file" },
        { "device", MakeZip({ { "dev", "", 0020644 } }), {}, "link or another special file" },
        { "too many entries", MakeZip({ { "a", "1" }, { "b", "2" }, { "c", "3" } }), tight, "too many entries" },
        { "too large", MakeZip({ { "a", std::string(101, 'a') } }), tight, "more than its limit" },
        { "packed too tightly", MakeZip({ { "bomb", std::string(4u << 20, '\0') } }), {}, "packed too tightly" },
        { "damaged data", corrupt, {}, "damaged" },
        { "not a zip", "PK\x03\x04 but nothing more", {}, "not a readable zip" },
        { "empty", "", {}, "zip" },
    };
    for (const auto& c : cases) {
        TempFolder folder;
        const fs::path target = folder / "app" / "conf";
        // Because "good.txt" already holds "before", a partly applied archive would show up as
        // changed content.
        writeFile(target / "good.txt", "before");
        // The snapshot covers the whole temporary folder, not just the target, so that a write
        // beside the target through ".." is caught.
        const auto before = treeOf(folder.path());
        const auto written = ExtractZip(c.zip, target.string(), TZipExec::FromArchive, {}, c.limits);
        ASSERT_FALSE(written) << c.what;
        EXPECT_THAT(written.error(), HasSubstr(c.reason)) << c.what;
        EXPECT_EQ(treeOf(folder.path()), before) << c.what;
        // An absolute name must not reach the real /tmp either, which lies outside the temporary
        // folder.
        EXPECT_FALSE(fs::exists("/tmp/abs.txt")) << c.what;
    }
}

TEST(ZipExtract, ALinkInTheTargetIsNeverWrittenThrough)
{
    TempFolder folder;
    const fs::path target = folder / "conf";
    fs::create_directories(target);
    fs::create_directories(folder / "outside");
    // "sub" in the target is a symbolic link to a folder outside it. Writing "sub/x.txt" must fail
    // rather than follow the link, so "outside" stays empty.
    fs::create_symlink(folder / "outside", target / "sub");
    const auto written = ExtractZip(MakeZip({ { "sub/x.txt", "x" } }), target.string());
    ASSERT_FALSE(written);
    EXPECT_TRUE(fs::is_empty(folder / "outside"));
}

TEST(ZipExtract, TheFuzzEntryReadsAnyBytes)
{
    // The archive includes a parent-folder entry, and the fuzz entry still returns 0 because it
    // only reads.
    const std::string zip = MakeZip({ { "a.txt", "text" }, { "../b", "x" } });
    EXPECT_EQ(parseZipForFuzz(reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()), 0);
    // Prefixes cut every 7 bytes, starting with the empty input, must each return 0 when the data
    // is truncated anywhere.
    for (size_t cut = 0; cut < zip.size(); cut += 7)
        EXPECT_EQ(parseZipForFuzz(reinterpret_cast<const std::uint8_t*>(zip.data()), cut), 0);
}

} // namespace
} // namespace pl::test
