#include "core/archive/cabinet_fuzz.h"
#include "core/archive/cabinet_names.h"
#include "core/archive/cabinet_reader.h"
#include "core/archive/cabinet_session.h"
#include "core/archive/cabinet_writer.h"
#include "support/fixtures.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "archive_test_support.h"

namespace pl {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::runCommand;
using test::shellQuote;
using test::snapshotTree;
using test::TempFolder;
using test::writeFile;
using ::testing::HasSubstr;

constexpr std::time_t kSummer = test::kSummerTime;
constexpr std::time_t kWinter = test::kWinterTime;

std::time_t mtimeOf(const fs::path& path)
{
    struct stat st { };
    ::lstat(path.c_str(), &st);
    return st.st_mtim.tv_sec;
}

// The extracted tree of every time zone the tests run in must carry the original times.
const char* const kZones[] = { "UTC", "Australia/Sydney" };

TEST(CabinetReader, ReadsACabinetMadeByGcab)
{
    TempFolder dir;
    const fs::path app = dir / "app";
    const std::string data = test::noiseBytes(150000, 3) + std::string(200000, 'x');
    writeFile(app / "conf" / "Config.xml", "<root/>", kSummer);
    writeFile(app / "data" / "20070303140509.xml", data, kWinter);
    writeFile(app / "images" / "{1}" / "front.jpg", "jpeg", kSummer);
    const auto made = runCommand("cd " + shellQuote(app)
        + " && gcab -c -z ../made.cab conf/Config.xml data/20070303140509.xml"
          " images/{1}/front.jpg");
    ASSERT_EQ(made.exitCode, 0) << made.output;

    for (const char* zone : kZones) {
        SCOPED_TRACE(zone);
        test::ScopedTimeZone timeZone(zone);
        const auto items = listCabinet(dir / "made.cab");
        ASSERT_TRUE(items.ok()) << items.error();
        ASSERT_EQ(items.value().size(), 3u);
        EXPECT_EQ(items.value()[0].name, "conf\\Config.xml");
        EXPECT_EQ(items.value()[1].name, "data\\20070303140509.xml");
        EXPECT_EQ(items.value()[1].size, data.size());
        EXPECT_EQ(items.value()[2].name, "images\\{1}\\front.jpg");
        EXPECT_TRUE(testCabinet(dir / "made.cab").ok());

        const fs::path target = dir / zone;
        const Status extracted = extractCabinet(dir / "made.cab", target);
        ASSERT_TRUE(extracted.ok()) << extracted.error();
        EXPECT_EQ(readFile(target / "conf" / "Config.xml"), "<root/>");
        EXPECT_EQ(readFile(target / "data" / "20070303140509.xml"), data);
        EXPECT_EQ(readFile(target / "images" / "{1}" / "front.jpg"), "jpeg");
    }
}

TEST(CabinetReader, AMultiFolderCabinetRoundTripsWithItsTimes)
{
    TempFolder dir;
    const fs::path src = dir / "src";
    // 600000 + 600000 fill the first folder past 900000; the rest go to a second one.
    const std::vector<std::pair<std::string, std::string>> files = {
        { "data\\a.xml", test::noiseBytes(600000, 1) },
        { "data\\b.xml", std::string(600000, 'b') },
        { "images\\{7}\\c.jpg", test::noiseBytes(300000, 2) },
        { "docs\\Küche.txt", "kitchen" },
    };
    std::vector<TCabinetEntry> entries;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path source = src / std::to_string(i);
        writeFile(source, files[i].second, i % 2 ? kWinter : kSummer);
        entries.push_back({ source, files[i].first });
    }

    for (const char* zone : kZones) {
        SCOPED_TRACE(zone);
        test::ScopedTimeZone timeZone(zone);
        const fs::path cabinet = dir / (std::string(zone).substr(0, 3) + ".plb");
        ASSERT_TRUE(createCabinet(cabinet, entries).ok());
        const auto items = listCabinet(cabinet);
        ASSERT_TRUE(items.ok()) << items.error();
        ASSERT_EQ(items.value().size(), files.size());
        EXPECT_EQ(items.value()[1].folder, 0);
        EXPECT_EQ(items.value()[2].folder, 1);

        std::vector<std::uint64_t> progress;
        const fs::path target = dir / "target";
        const Status extracted = extractCabinet(cabinet, target, [&](const TProgressStep& step) {
            EXPECT_EQ(step.Total, 1500007u);
            progress.push_back(step.Done);
            return true;
        });
        ASSERT_TRUE(extracted.ok()) << extracted.error();
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), 1500007u);
        for (std::size_t i = 0; i < files.size(); ++i) {
            std::string relative = files[i].first;
            std::replace(relative.begin(), relative.end(), '\\', '/');
            const fs::path out = target / relative;
            EXPECT_EQ(readFile(out), files[i].second) << files[i].first;
            EXPECT_EQ(mtimeOf(out), i % 2 ? kWinter : kSummer) << files[i].first;
        }
        // Nothing of the staging is left behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 3);
    }
}

TEST(CabinetReader, ExtractionReplacesFilesAndLeavesOthersAlone)
{
    TempFolder dir;
    writeFile(dir / "src" / "Config.xml", "new", kSummer);
    writeFile(dir / "src" / "again.txt", "second", kSummer);
    const fs::path cabinet = dir / "c.plb";
    ASSERT_TRUE(createCabinet(cabinet,
        { cabinetEntry(dir / "src" / "Config.xml", "conf"), { dir / "src" / "Config.xml", "twice.txt" },
            { dir / "src" / "again.txt", "twice.txt" } })
                    .ok());
    const fs::path target = dir / "app";
    writeFile(target / "conf" / "Config.xml", "old");
    writeFile(target / "conf" / "Other.xml", "other");
    ASSERT_TRUE(extractCabinet(cabinet, target).ok());
    EXPECT_EQ(readFile(target / "conf" / "Config.xml"), "new");
    EXPECT_EQ(readFile(target / "conf" / "Other.xml"), "other");
    // A name stored twice ends with the later file.
    EXPECT_EQ(readFile(target / "twice.txt"), "second");
}

TEST(CabinetReader, FilesThatAreNoCabinetAreRefusedWithAClearText)
{
    TempFolder dir;
    writeFile(dir / "notes.txt", "not a cabinet at all, just text");
    EXPECT_FALSE(isCabinet(dir / "notes.txt"));
    const Status status = extractCabinet(dir / "notes.txt", dir / "target");
    EXPECT_EQ(status.error(),
        "\"" + (dir / "notes.txt").string()
            + "\" is not a file Proplens made (a backup or a property package), or it is damaged.");
    EXPECT_FALSE(fs::exists(dir / "target"));

    const auto missing = listCabinet(dir / "missing.plp");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), "No such file or directory\r" + (dir / "missing.plp").string());
    EXPECT_FALSE(isCabinet(dir / "missing.plp"));
}

// Hostile cabinets against a target that holds a file and a link to a folder outside.
class HostileCabinet : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeFile(m_dir / "target" / "existing.txt", "live data", kSummer);
        writeFile(m_dir / "outside" / "secret.txt", "outside data", kSummer);
        fs::create_directory_symlink("../outside", m_dir / "target" / "link");
        writeFile(m_dir / "src" / "payload", "payload", kSummer);
        writeFile(m_dir / "src" / "big", test::noiseBytes(200000, 9), kSummer);
    }

    // A cabinet storing the payload under name, made by storing it under a harmless name
    // of the same length and patching the name in the file.
    fs::path withName(const std::string& name)
    {
        const std::string placeholder(name.size(), 'Q');
        const fs::path cabinet = m_dir / "hostile.plp";
        EXPECT_TRUE(createCabinet(cabinet, { { m_dir / "src" / "payload", placeholder } }).ok());
        std::string bytes = readFile(cabinet);
        const auto at = bytes.find(placeholder);
        EXPECT_NE(at, std::string::npos);
        bytes.replace(at, name.size(), name);
        writeFile(cabinet, bytes);
        return cabinet;
    }

    // A cabinet replacing existing.txt, then holding a larger file, damaged by edit.
    fs::path damaged(const std::function<void(std::string&)>& edit)
    {
        const fs::path cabinet = m_dir / "damaged.plp";
        EXPECT_TRUE(createCabinet(cabinet,
            { { m_dir / "src" / "payload", "existing.txt" }, { m_dir / "src" / "payload", "new.txt" },
                { m_dir / "src" / "big", "docs\\big.bin" } })
                        .ok());
        std::string bytes = readFile(cabinet);
        edit(bytes);
        writeFile(cabinet, bytes);
        return cabinet;
    }

    // Everything in the sandbox but the hostile cabinet itself.
    std::map<std::string, std::string> sandbox() const
    {
        auto tree = snapshotTree(m_dir.path());
        tree.erase("hostile.plp");
        tree.erase("damaged.plp");
        return tree;
    }

    fs::path target() const { return m_dir / "target"; }

    TempFolder m_dir;
};

TEST_F(HostileCabinet, UnsafeNamesChangeNothing)
{
    const std::string absolute = (m_dir / "outside" / "secret.txt").string();
    const std::string names[] = {
        "..\\outside\\secret.txt",
        "../outside/secret.txt",
        "docs\\..\\..\\outside\\secret.txt",
        "\\evil.txt",
        absolute,
        "C:\\evil.txt",
        "C:evil.txt",
        "\\\\server\\share\\evil.txt",
    };
    const auto before = sandbox();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path cabinet = withName(name);
        const auto items = listCabinet(cabinet);
        ASSERT_TRUE(items.ok());
        ASSERT_EQ(items.value().at(0).name, name);

        const Status status = extractCabinet(cabinet, target());
        EXPECT_THAT(status.error(), HasSubstr("holds the unsafe name \"" + name + "\"; nothing was extracted."));
        EXPECT_FALSE(testCabinet(cabinet).ok());
        EXPECT_EQ(sandbox(), before);
        const int fuzzResult = parseCabinetForFuzz(
            reinterpret_cast<const std::uint8_t*>(readFile(cabinet).data()), readFile(cabinet).size());
        EXPECT_EQ(fuzzResult, 0);
    }
}

TEST_F(HostileCabinet, ALinkInTheTargetIsNeverWrittenThrough)
{
    const auto before = sandbox();
    for (const char* name : { "link\\secret.txt", "link/secret.txt", "link\\new\\file.txt" }) {
        SCOPED_TRACE(name);
        const Status status = extractCabinet(withName(name), target());
        EXPECT_THAT(status.error(), HasSubstr("Cannot write through the symbolic link"));
        EXPECT_EQ(sandbox(), before);
    }

    // A link standing where a file goes is replaced by the file; what it named stays.
    const Status replaced = extractCabinet(withName("link"), target());
    ASSERT_TRUE(replaced.ok()) << replaced.error();
    EXPECT_FALSE(fs::is_symlink(target() / "link"));
    EXPECT_EQ(readFile(target() / "link"), "payload");
    EXPECT_EQ(readFile(m_dir / "outside" / "secret.txt"), "outside data");
}

TEST_F(HostileCabinet, DamagedCabinetsLeaveTheTargetAsItWas)
{
    const auto firstBlock = [](const std::string& bytes) {
        return static_cast<std::size_t>(static_cast<unsigned char>(bytes[36]))
            | static_cast<std::size_t>(static_cast<unsigned char>(bytes[37])) << 8
            | static_cast<std::size_t>(static_cast<unsigned char>(bytes[38])) << 16;
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
        const char* error;
    };
    const Case cases[] = {
        { "truncated in the data", [](std::string& b) { b.resize(b.size() - 50000); }, "is damaged or incomplete." },
        { "truncated in the headers", [](std::string& b) { b.resize(60); }, "is damaged or incomplete." },
        { "bad checksum",
            [&](std::string& b) { b[firstBlock(b) + 1] = static_cast<char>(b[firstBlock(b) + 1] ^ 0x40); },
            "is damaged: a block checksum does not match." },
        { "bad data without a checksum",
            [&](std::string& b) {
                b.replace(firstBlock(b), 4, 4, '\0');
                b[firstBlock(b) + 8] = 'X'; // the "CK" signature
            },
            "is damaged" },
    };
    const auto before = sandbox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path cabinet = damaged(c.edit);
        EXPECT_FALSE(testCabinet(cabinet).ok());
        const Status status = extractCabinet(cabinet, target());
        EXPECT_THAT(status.error(), HasSubstr(c.error));
        EXPECT_EQ(sandbox(), before);
        const std::string bytes = readFile(cabinet);
        EXPECT_EQ(parseCabinetForFuzz(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// Reads and writes the little-endian numbers of a cabinet's headers.
std::uint32_t getLE(const std::string& b, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return value;
}

void putLE(std::string& b, std::size_t at, int bytes, std::uint32_t value)
{
    for (int i = 0; i < bytes; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// A cabinet of one folder and one file whose file record is repeated `copies` times:
// every copy declares the same data, so the files together declare far more than
// the cabinet holds.
std::string withSharedData(const std::string& single, int copies)
{
    const std::size_t filesAt = getLE(single, 16, 4);
    const std::size_t dataAt = getLE(single, 36, 4); // the first folder's data
    const std::string head = single.substr(0, filesAt);
    const std::string record = single.substr(filesAt, dataAt - filesAt);
    std::string bomb = head;
    for (int i = 0; i < copies; ++i)
        bomb += record;
    const std::size_t grown = record.size() * static_cast<std::size_t>(copies - 1);
    bomb += single.substr(dataAt);
    putLE(bomb, 8, 4, static_cast<std::uint32_t>(bomb.size()));
    putLE(bomb, 28, 2, static_cast<std::uint32_t>(copies));
    putLE(bomb, 36, 4, static_cast<std::uint32_t>(dataAt + grown));
    return bomb;
}

// Archive bombs are refused before anything is written, and quickly: files that share
// the same compressed data, and headers of very many folders and files.
TEST_F(HostileCabinet, BombsAreRefusedBeforeAnythingIsWritten)
{
    writeFile(m_dir / "src" / "zeros", std::string(4 << 20, '\0'));
    const fs::path single = m_dir / "single.plp";
    ASSERT_TRUE(createCabinet(single, { { m_dir / "src" / "zeros", "docs\\zeros.bin" } }).ok());
    const std::string honest = readFile(single);
    // 4 MB of zeros shrink about a thousandfold, as an honest cabinet may.
    ASSERT_TRUE(testCabinet(single).ok());

    const fs::path bomb = m_dir / "hostile.plp";
    writeFile(bomb, withSharedData(honest, 500));
    const auto items = listCabinet(bomb);
    ASSERT_TRUE(items.ok()) << items.error();
    ASSERT_EQ(items.value().size(), 500u);
    const auto before = sandbox();
    EXPECT_THAT(testCabinet(bomb).error(), HasSubstr("its files declare 2097152000 bytes, more than its"));
    EXPECT_THAT(extractCabinet(bomb, target()).error(), HasSubstr("is damaged: its files declare"));
    EXPECT_EQ(sandbox(), before);

    // 60000 folders and 60000 files: matching them up would take the reader minutes.
    std::string many = honest;
    putLE(many, 26, 2, 60000);
    putLE(many, 28, 2, 60000);
    writeFile(bomb, many);
    EXPECT_THAT(listCabinet(bomb).error(), HasSubstr("is damaged or unsupported: it declares 60000 folders"));
    EXPECT_THAT(extractCabinet(bomb, target()).error(), HasSubstr("is damaged or unsupported"));
    EXPECT_EQ(sandbox(), before);
}

TEST(CabinetFuzzEntry, SurvivesEveryCutAndFlipOfAValidCabinet)
{
    TempFolder dir;
    writeFile(dir / "a.txt", std::string(70000, 'a') + "tail");
    writeFile(dir / "b.txt", "b");
    ASSERT_TRUE(
        createCabinet(dir / "c.cab", { cabinetEntry(dir / "a.txt", "x"), cabinetEntry(dir / "b.txt", "") }).ok());
    const std::string good = readFile(dir / "c.cab");
    const auto feed = [](const std::string& bytes) {
        return parseCabinetForFuzz(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    };
    EXPECT_EQ(feed(good), 0);
    for (std::size_t size = 0; size < good.size(); size += 7)
        EXPECT_EQ(feed(good.substr(0, size)), 0);
    for (std::size_t at = 0; at < 120 && at < good.size(); ++at) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0xFF);
        EXPECT_EQ(feed(flipped), 0);
    }
}

TEST(CabinetFuzzEntry, ABlockClaimingANextCabinetFailsWithoutCrashing)
{
    // Found by fuzzing: libmspack lets go of its input when a block says it continues in
    // a next cabinet, then reads on through the dropped handle for the next file.
    const std::string bytes = readFile(test::fixturePath("archive", "split-block.cab"));
    ASSERT_FALSE(bytes.empty());
    TCabinetSession session;
    ASSERT_TRUE(session.openMemory(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "fixture").ok());
    int failures = 0;
    for (std::size_t i = 0; i < session.items().size(); ++i)
        failures += session.extract(i, TMspackIo::kDiscardName).ok() ? 0 : 1;
    EXPECT_EQ(failures, static_cast<int>(session.items().size()));
}

} // namespace
} // namespace pl
