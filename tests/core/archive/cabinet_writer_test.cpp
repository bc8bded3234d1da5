/*
 * Builds cabinets with createCabinet from source files and archive names, then checks them three
 * ways: with the cabextract and gcab tools, with the project's own listCabinet and extractCabinet,
 * and by reading header and block fields straight from the bytes. The fixture gives each test a
 * fresh TempFolder and a fixed output path, and checkedListing requires cabextract's integrity
 * test to pass before it returns the listing. Failure cases also require that an existing cabinet
 * is left as it was and that test::temporariesOf reports nothing beside it.
 */
#include "core/archive/cabinet_format.h"
#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_reader.h"
#include "core/archive/cabinet_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archive_test_support.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::runCommand;
using test::shellQuote;
using test::TempFolder;
using test::writeFile;
using ::testing::HasSubstr;

using test::kSummerTime;
// An odd second, which the stored time drops.
constexpr std::time_t kWinterOdd = test::kWinterTime + 1;

// Reads a little-endian 16-bit field with the low byte first, so the bytes 0x39 0x30 give 0x3039,
// which is 12345. Each char goes through unsigned char so that bytes of 0x80 and above are not
// sign-extended. There is no bounds check, so at + 1 must lie inside bytes.
std::uint16_t readU16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t readU32(const std::string& bytes, std::size_t at)
{
    // The high half is widened to 32 bits before the shift; shifting the promoted int instead
    // could overflow once the half is 0x8000 or more.
    return readU16(bytes, at) | static_cast<std::uint32_t>(readU16(bytes, at + 2)) << 16;
}

// The compressed sizes of every data block of every folder, read from the cabinet bytes.
std::vector<std::uint16_t> blockSizes(const std::string& cabinet)
{
    std::vector<std::uint16_t> sizes;
    // Uses the cabinet header layout: the folder count is at offset 26, and with no reserved area
    // the 8-byte folder entries start at offset 36.
    const std::uint16_t folders = readU16(cabinet, 26);
    for (std::uint16_t f = 0; f < folders; ++f) {
        // Each folder entry begins with the offset of its first data block, followed by that
        // folder's block count.
        std::size_t at = readU32(cabinet, 36 + 8 * f);
        const std::uint16_t blocks = readU16(cabinet, 36 + 8 * f + 4);
        for (std::uint16_t b = 0; b < blocks; ++b) {
            // A data block header is a 4-byte checksum, the 2-byte compressed size and the 2-byte
            // uncompressed size, followed by the data, so the next block starts 8 + size bytes on.
            // This assumes there is no per-block reserve.
            sizes.push_back(readU16(cabinet, at + 4));
            at += 8 + readU16(cabinet, at + 4);
        }
    }
    return sizes;
}

class CabinetWriter : public ::testing::Test {
protected:
    fs::path cabinet() const { return m_dir / "out.plp"; }

    // `cabextract -t` must accept the cabinet; returns its listing.
    std::string checkedListing(const fs::path& path)
    {
        // cabextract -t tests every file without writing it out. EXPECT rather than ASSERT lets
        // the caller's own checks still run after a failure.
        const auto tested = runCommand("cabextract -t " + shellQuote(path));
        EXPECT_EQ(tested.exitCode, 0) << tested.output;
        EXPECT_THAT(tested.output, HasSubstr("All done, no errors."));
        const auto listed = runCommand("cabextract -l " + shellQuote(path));
        EXPECT_EQ(listed.exitCode, 0) << listed.output;
        return listed.output;
    }

    TempFolder m_dir;
};

TEST_F(CabinetWriter, CabextractAcceptsOurCabinetWithItsNamesTimesAndAttributes)
{
    const fs::path src = m_dir / "src";
    writeFile(src / "property.xml", "<root><property value=\"\"/></root>", kSummerTime);
    writeFile(src / "lease.pdf", test::noiseBytes(5000, 1), kWinterOdd);
    // Removing every write bit makes the file read-only, which gcab later shows as 0x21: read-only
    // (0x01) plus archive (0x20).
    fs::permissions(src / "lease.pdf", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
        fs::perm_options::remove);
    writeFile(src / ".thumbs", "t", kSummerTime);
    writeFile(src / "Küche.jpg", "jpeg", kSummerTime);
    const std::vector<TCabinetEntry> entries = {
        cabinetEntry(src / "property.xml", ""),
        cabinetEntry(src / "lease.pdf", "docs"),
        cabinetEntry(src / ".thumbs", "images\\"),
        cabinetEntry(src / "Küche.jpg", "images"),
    };

    struct Zone {
        const char* name;
        const char* summer;
        const char* winter;
    };
    // Cabinet times are local wall-clock times, so the cabinet is rebuilt under each zone and read
    // back in that same zone. The same instants show 11 hours later in Sydney in January and 10
    // hours later in July. The odd second of kWinterOdd appears as the even second below it.
    for (const Zone& zone : { Zone { "UTC", "15.01.2021 03:04:06", "01.07.2021 00:00:06" },
             Zone { "Australia/Sydney", "15.01.2021 14:04:06", "01.07.2021 10:00:06" } }) {
        SCOPED_TRACE(zone.name);
        test::ScopedTimeZone timeZone(zone.name);
        // Each zone overwrites the same output path.
        ASSERT_TRUE(createCabinet(cabinet(), entries).ok());

        const std::string listing = checkedListing(cabinet());
        EXPECT_THAT(listing, HasSubstr(std::string(zone.summer) + " | property.xml"));
        EXPECT_THAT(listing, HasSubstr(std::string(zone.winter) + " | docs/lease.pdf"));
        EXPECT_THAT(listing, HasSubstr(std::string(zone.summer) + " | images/.thumbs"));
        EXPECT_THAT(listing, HasSubstr(std::string(zone.summer) + " | images/Küche.jpg"));

        // gcab shows each file's attribute bits (its times are read as UTC, so not checked here).
        const auto details = runCommand("gcab -l " + shellQuote(cabinet()));
        ASSERT_EQ(details.exitCode, 0) << details.output;
        // 33 is the length of the XML text. The dot-file gets the hidden bit (0x22), and the
        // non-ASCII name gets 0x80, the flag marking a UTF-8 name.
        EXPECT_THAT(details.output, ::testing::ContainsRegex("property.xml 33 .* 0x20\n"));
        EXPECT_THAT(details.output, ::testing::ContainsRegex("docs\\\\lease.pdf 5000 .* 0x21\n"));
        EXPECT_THAT(details.output, ::testing::ContainsRegex("images\\\\.thumbs 1 .* 0x22\n"));
        EXPECT_THAT(details.output, ::testing::ContainsRegex("images\\\\Küche.jpg 4 .* 0xA0\n"));
    }

    // The header: one cabinet of set 12345, no reserved areas, no neighbours.
    const std::string bytes = test::readFile(cabinet());
    EXPECT_EQ(bytes.substr(0, 4), "MSCF");
    // The total-size field at offset 8 must equal the file length. Flags of 0 mean no reserved
    // areas and no previous or next cabinet; offset 34 is this cabinet's index in its set.
    EXPECT_EQ(readU32(bytes, 8), bytes.size());
    EXPECT_EQ(readU16(bytes, 30), 0); // flags
    EXPECT_EQ(readU16(bytes, 32), 12345);
    EXPECT_EQ(readU16(bytes, 34), 0);
    EXPECT_EQ(readU16(bytes, 36 + 6), 1); // MSZIP
    EXPECT_EQ(test::temporariesOf(cabinet()), "");
}

TEST_F(CabinetWriter, ANewFolderStartsOnceAFolderHasTaken900000Bytes)
{
    std::vector<TCabinetEntry> entries;
    for (int i = 0; i < 4; ++i) {
        const fs::path file = m_dir / ("part" + std::to_string(i));
        // Parts 0 and 1 fill folder 0 to 1200000 bytes. The limit is checked only between files,
        // so part 1 still lands in folder 0, and parts 2 and 3 begin folder 1.
        writeFile(file, test::noiseBytes(i == 3 ? 10 : 600000, static_cast<unsigned>(i)));
        entries.push_back(cabinetEntry(file, "data"));
    }
    ASSERT_TRUE(createCabinet(cabinet(), entries).ok());
    checkedListing(cabinet());

    const auto items = listCabinet(cabinet());
    ASSERT_TRUE(items.ok()) << items.error();
    ASSERT_EQ(items.value().size(), 4u);
    const int expectedFolders[] = { 0, 0, 1, 1 };
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(items.value()[i].folder, expectedFolders[i]) << i;
}

TEST_F(CabinetWriter, BlocksReachBackIntoThePreviousBlockOfTheirFolder)
{
    // Noise repeating every 20000 bytes: each block after the first repeats what came
    // before it, so only a dictionary carried from block to block lets it shrink. Pure
    // noise must still keep every block within the format's bound.
    const std::string period = test::noiseBytes(20000, 7);
    std::string repeated;
    // Cuts the repeating data to exactly four blocks. Since the 20000-byte period is shorter than
    // a block, every later block is a repeat of data inside the block before it.
    while (repeated.size() < 4 * kCabinetBlockSize)
        repeated += period;
    repeated.resize(4 * kCabinetBlockSize);
    writeFile(m_dir / "repeat.bin", repeated);
    writeFile(m_dir / "noise.bin", test::noiseBytes(100000, 8));
    ASSERT_TRUE(
        createCabinet(cabinet(), { cabinetEntry(m_dir / "repeat.bin", ""), cabinetEntry(m_dir / "noise.bin", "") })
            .ok());
    checkedListing(cabinet());

    const std::vector<std::uint16_t> sizes = blockSizes(test::readFile(cabinet()));
    // 4 × 32768 + 100000 = 231072 bytes, all in one folder, which needs 8 blocks. The last block
    // is partly filled.
    ASSERT_EQ(sizes.size(), 8u); // 231072 bytes in blocks of 32768
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_LT(sizes[i], 1000) << "block " << i;
    for (const std::uint16_t size : sizes)
        EXPECT_LE(size, kCabinetMaxCompressedBlock);
}

TEST_F(CabinetWriter, FailuresCarryTheCabinetErrorTextsAndKeepTheOldCabinet)
{
    writeFile(m_dir / "good.txt", "good");
    // Sits at the target path of every case but the last, and must survive all of them unchanged.
    writeFile(cabinet(), "the previous cabinet");
    fs::create_directory(m_dir / "folder");
    // A link put in a listed file's place is never followed.
    fs::create_symlink(m_dir / "good.txt", m_dir / "link.txt");

    struct Case {
        const char* what;
        std::vector<TCabinetEntry> entries;
        fs::path target;
        const char* error;
    };
    const TCabinetEntry good = cabinetEntry(m_dir / "good.txt", "");
    const std::vector<Case> cases = {
        { "missing source", { good, { m_dir / "missing.txt", "missing.txt" } }, cabinet(),
            "Failure opening file to be stored in cabinet" },
        { "folder as source", { { m_dir / "folder", "folder" } }, cabinet(),
            "Failure opening file to be stored in cabinet" },
        { "link as source", { good, { m_dir / "link.txt", "link.txt" } }, cabinet(),
            "Failure opening file to be stored in cabinet" },
        { "unsafe name", { { m_dir / "good.txt", "..\\good.txt" } }, cabinet(),
            "Failure opening file to be stored in cabinet" },
        { "name too long", { { m_dir / "good.txt", std::string(256, 'n') } }, cabinet(),
            "Failure opening file to be stored in cabinet" },
        // The kernel refuses to read this regular file at offset 0.
        { "unreadable source", { { "/proc/self/mem", "mem" } }, cabinet(),
            "Failure reading file to be stored in cabinet" },
        { "missing target folder", { good }, m_dir / "no" / "such" / "out.plp", "Could not create cabinet file" },
    };
    for (const Case& c : cases) {
        const Status status = createCabinet(c.target, c.entries);
        EXPECT_FALSE(status.ok()) << c.what;
        EXPECT_EQ(status.error(), c.error) << c.what;
        // Also checked for the case whose target lies elsewhere.
        EXPECT_EQ(test::readFile(cabinet()), "the previous cabinet") << c.what;
        EXPECT_EQ(test::temporariesOf(cabinet()), "") << c.what;
    }
}

TEST_F(CabinetWriter, ProgressCountsTheInputAndCanStopTheRun)
{
    writeFile(m_dir / "a.bin", test::noiseBytes(100000, 1));
    writeFile(m_dir / "b.bin", test::noiseBytes(50000, 2));
    const std::vector<TCabinetEntry> entries = { cabinetEntry(m_dir / "a.bin", ""), cabinetEntry(m_dir / "b.bin", "") };

    std::vector<std::uint64_t> seen;
    const Status done = createCabinet(cabinet(), entries, [&](const TProgressStep& step) {
        // Total is the sum of the input sizes, 100000 + 50000, and stays the same on every call.
        EXPECT_EQ(step.Total, 150000u);
        seen.push_back(step.Done);
        return true;
    });
    ASSERT_TRUE(done.ok()) << done.error();
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 150000u);

    const Status stopped
        = createCabinet(m_dir / "stopped.plp", entries, [](const TProgressStep& step) { return step.Done < 60000; });
    EXPECT_EQ(stopped.error(), "Client requested abort");
    EXPECT_FALSE(fs::exists(m_dir / "stopped.plp"));
    EXPECT_EQ(test::temporariesOf(m_dir / "stopped.plp"), "");
}

TEST_F(CabinetWriter, NoEntriesGiveACabinetThatReadsAsEmpty)
{
    ASSERT_TRUE(createCabinet(cabinet(), {}).ok());
    const auto items = listCabinet(cabinet());
    ASSERT_TRUE(items.ok()) << items.error();
    EXPECT_TRUE(items.value().empty());
    // Extracting an empty cabinet succeeds and simply writes nothing.
    EXPECT_TRUE(extractCabinet(cabinet(), m_dir / "target").ok());
}

TEST_F(CabinetWriter, EmptyFilesAreStoredAndRead)
{
    writeFile(m_dir / "empty.txt", "");
    ASSERT_TRUE(createCabinet(cabinet(), { cabinetEntry(m_dir / "empty.txt", "docs") }).ok());
    checkedListing(cabinet());
    ASSERT_TRUE(extractCabinet(cabinet(), m_dir / "target").ok());
    // The empty file still brings its docs folder with it on extraction.
    EXPECT_TRUE(fs::is_regular_file(m_dir / "target" / "docs" / "empty.txt"));
}

} // namespace
} // namespace pl
