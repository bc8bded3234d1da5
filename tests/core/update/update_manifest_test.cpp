// The manifest, the installed dates and the choice of what to offer.
#include "core/update/installed_dates.h"
#include "core/update/update_offer.h"
#include "support/program_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pl::test {
namespace {

// Returns the date tryEncodeDate makes from day, month and year, starting from 0; a failed
// encoding also fails the running test through EXPECT_TRUE, so a mistyped expected date cannot
// quietly pass as the 0 the parser gives for a refused text.
TDate day(int d, int m, int y)
{
    TDate date = 0;
    EXPECT_TRUE(tryEncodeDate(y, m, d, date));
    return date;
}

// Each case pairs a text with what ParseUpdateDate must return, 0 meaning refused: day first, then
// month, then a four-digit year from 1900 on, slashes only, one or two digits for day and month,
// real calendar days only (29/02 passes in 2008 but not in 2007, 31/04 never), and no trailing
// space or extra digit.
TEST(UpdateDate, ReadsDayMonthAndFourDigitYearsOnly)
{
    const struct {
        const char* text;
        TDate expected;
    } cases[] = {
        { "05/03/2007", day(5, 3, 2007) }, // 5 March, not 3 May
        { "5/3/2007", day(5, 3, 2007) },
        { "29/02/2008", day(29, 2, 2008) },
        { "29/02/2007", 0 },
        { "31/04/2007", 0 },
        { "00/01/2007", 0 },
        { "01/13/2007", 0 },
        { "05/03/07", 0 },
        { "05/03/0007", 0 },
        { "31/12/1899", 0 },
        { "01/01/1900", day(1, 1, 1900) },
        { "05/03/02007", 0 },
        { "005/03/2007", 0 },
        { "05-03-2007", 0 },
        { "05/03/2007 ", 0 },
        { "", 0 },
        { "//", 0 },
    };
    // The text is streamed with each failure so the failing case can be told apart from the
    // others.
    for (const auto& c : cases)
        EXPECT_EQ(ParseUpdateDate(c.text), c.expected) << c.text;
}

// A line reads name=date;url;file;title;description;folder;kind, each field going to its own
// TVersionRec member in that order; the folder keeps its trailing backslash as written.
TEST(Manifest, ReadsEveryFieldOfALineInOrder)
{
    const auto items = ParseManifest("tables=05/03/2007;http://host/downloads/;tables.zip;Tax tables;New duty rates "
                                     "for 2007;conf\\;2\n");
    ASSERT_EQ(items.size(), 1u);
    const TVersionRec& item = items[0];
    EXPECT_EQ(item.ItemName, "tables");
    EXPECT_EQ(item.ReleaseDate, day(5, 3, 2007));
    EXPECT_EQ(item.SourceURL, "http://host/downloads/");
    EXPECT_EQ(item.ItemFile, "tables.zip");
    EXPECT_EQ(item.ItemTitle, "Tax tables");
    EXPECT_EQ(item.ItemDescription, "New duty rates for 2007");
    EXPECT_EQ(item.TargetFolder, "conf\\");
    EXPECT_EQ(item.ItemKind, 2);
}

// The same two items, once with LF and once with a UTF-8 byte order mark, CRLF and no final
// newline, must parse to equal names, kinds and dates; plain is indexed without a size check, so
// this relies on the LF text also giving two items.
TEST(Manifest, CrlfAndAByteOrderMarkReadAsPlainLines)
{
    const std::string lf = "tables=05/03/2007;u/;t.zip;T;D;conf\\;2\ntool=01/02/2007;u/;_PLTool;Tool;D;tools\\;0\n";
    std::string crlf
        = "\xEF\xBB\xBFtables=05/03/2007;u/;t.zip;T;D;conf\\;2\r\ntool=01/02/2007;u/;_PLTool;Tool;D;tools\\;0";
    const auto plain = ParseManifest(lf);
    const auto windows = ParseManifest(crlf);
    ASSERT_EQ(windows.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(windows[i].ItemName, plain[i].ItemName);
        EXPECT_EQ(windows[i].ItemKind, plain[i].ItemKind);
        EXPECT_EQ(windows[i].ReleaseDate, plain[i].ReleaseDate);
    }
    EXPECT_EQ(windows[0].ItemName, "tables");
    EXPECT_EQ(windows[0].ItemKind, 2); // "2\r" would read as 0 and save the zip unpacked
}

TEST(Manifest, OddLinesFollowTheLineRules)
{
    // The line without "=" and the empty line are dropped, so eight lines give six items: a bad
    // date reads as 0 but keeps the item, a kind that is not a number reads as 0, missing trailing
    // fields are empty, everything after the sixth ";" is the kind, and "e=x=y" leaves "x=y" as an
    // unreadable date.
    const auto items = ParseManifest("no equals sign here\n"
                                     "\n"
                                     "a=bad date;u/;f;T;D;;3\n"
                                     "b=01/01/2007;u/;f;T;D;;x\n"
                                     "c=01/01/2007;u/;f\n"
                                     "d=01/01/2007;u/;f;T;D;;4;extra\n"
                                     "e=x=y;u/;f;T;D;;1\n"
                                     "A=02/02/2008;other/;g;T2;D2;tools\\;1\n");
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].ItemName, "a");
    EXPECT_EQ(items[0].ReleaseDate, 0);
    EXPECT_EQ(items[0].ItemKind, 3);
    EXPECT_EQ(items[1].ItemKind, 0); // unreadable kind
    EXPECT_EQ(items[2].ItemFile, "f"); // missing fields are empty
    EXPECT_EQ(items[2].ItemTitle, "");
    EXPECT_EQ(items[2].ItemKind, 0);
    EXPECT_EQ(items[3].ItemKind, 0); // the rest of the line is the kind: "4;extra"
    EXPECT_EQ(items[4].ItemName, "e"); // the name ends at the first "="
    EXPECT_EQ(items[4].ReleaseDate, 0);
    // A repeated name (letter case aside) is read with the value of its first line.
    EXPECT_EQ(items[5].ItemName, "A");
    // The A line carries 02/02/2008, kind 1 and tools\, yet the item shows a's date 0, kind 3 and
    // empty folder, while keeping its own spelling "A".
    EXPECT_EQ(items[5].ReleaseDate, 0);
    EXPECT_EQ(items[5].ItemKind, 3);
    EXPECT_EQ(items[5].TargetFolder, "");
}

// With no conf/version.txt in the folder, every name reads as installed on date 0.
TEST(InstalledDates, ReadsAndRecordsLinesKeepingTheOthers)
{
    ProgramFolder folder;
    TInstalledDates missing(folder.path());
    EXPECT_EQ(missing.InstalledDate("tables"), 0);

    // The file mixes CRLF and LF; lookups ignore letter case, and both an unreadable date and a
    // line without "=" read as 0 while staying in the file.
    folder.write("conf/version.txt", "tables=01/01/2007\r\nother=02/02/2002\nbroken=someday\nnoequals\n");
    TInstalledDates dates(folder.path());
    EXPECT_EQ(dates.InstalledDate("tables"), day(1, 1, 2007));
    EXPECT_EQ(dates.InstalledDate("TABLES"), day(1, 1, 2007));
    EXPECT_EQ(dates.InstalledDate("broken"), 0);
    EXPECT_EQ(dates.InstalledDate("absent"), 0);

    // Record rewrites the matching line in place with the new spelling of the name and a
    // dd/mm/yyyy date, appends a name not yet present at the end, keeps the other lines as they
    // were and writes LF endings, as the expected text shows.
    ASSERT_TRUE(dates.Record("Tables", day(5, 3, 2007)));
    ASSERT_TRUE(dates.Record("tool", day(1, 2, 2007)));
    EXPECT_EQ(folder.read("conf/version.txt"),
        "Tables=05/03/2007\nother=02/02/2002\nbroken=someday\nnoequals\ntool=01/02/2007\n");
    // A new TInstalledDates reads the file again, so this checks what was written rather than what
    // the first object holds.
    EXPECT_EQ(TInstalledDates(folder.path()).InstalledDate("tables"), day(5, 3, 2007));
}

// Record creates conf/version.txt, its folder included, and the expected text shows the new file
// holds only the one recorded line.
TEST(InstalledDates, RecordMakesTheFileAndItsFolder)
{
    TempFolder folder;
    TInstalledDates dates(folder.path());
    ASSERT_TRUE(dates.Record("tables", day(5, 3, 2007)));
    EXPECT_EQ(readFile(folder.file("conf/version.txt")), "tables=05/03/2007\n");
}

// Reduces items to their names so cases can be compared with plain string lists, order included.
std::vector<std::string> namesOf(const std::vector<TVersionRec>& items)
{
    std::vector<std::string> names;
    for (const TVersionRec& item : items)
        names.push_back(item.ItemName);
    return names;
}

TEST(OfferedItems, NewerItemsInManifestOrderWithTheExclusiveRule)
{
    using ::testing::ElementsAre;
    ProgramFolder folder;
    const std::string tables = "tables=05/03/2007;u/;tables.zip;Tables;D;conf\\;2\n";
    // An item is offered only when its manifest date is later than its installed date; an equal or
    // earlier date offers nothing, and a missing version file makes every readable date newer.
    const struct {
        const char* installed; // conf/version.txt, nullptr: missing
        std::string manifest;
        std::vector<std::string> offered;
    } cases[] = {
        { "tables=01/01/2007\n", tables, { "tables" } },
        { "tables=05/03/2007\n", tables, {} },
        { "tables=06/03/2007\n", tables, {} },
        { nullptr, tables + "tool=01/01/2000;u/;t;T;D;tools\\;0\n", { "tables", "tool" } },
        // The newer kind-4 item is offered alone; an older one changes nothing.
        { "x=01/01/2010\n", tables + "x=01/01/2009;u/;s.exe;S;D;;4\ntool=01/01/2000;u/;t;T;D;tools\\;0\n",
            { "tables", "tool" } },
        { nullptr, tables + "setup=01/01/2009;u/;s.exe;S;D;;4\ntool=01/01/2000;u/;t;T;D;tools\\;0\n", { "setup" } },
        // Never offered: no "=", an unreadable date, a second line of a name.
        { nullptr, "junk\nbad=31/02/2007;u/;f;T;D;;0\n" + tables + "TABLES=09/09/2009;u/;t2;T;D;;0\n", { "tables" } },
    };
    // In the fifth case x is dated 01/01/2009 against 01/01/2010 installed, so it is not newer and
    // tables and tool are both offered; in the sixth setup has no installed date, so it is newer
    // and becomes the only item.
    for (const auto& c : cases) {
        // Removing the file before each case keeps one case's dates from leaking into the next; a
        // path that is already missing just makes remove return false.
        std::filesystem::remove(folder.file("conf/version.txt"));
        if (c.installed)
            folder.write("conf/version.txt", c.installed);
        EXPECT_EQ(namesOf(SelectOfferedItems(ParseManifest(c.manifest), TInstalledDates(folder.path()))), c.offered)
            << c.manifest;
    }
}

// In these cases kinds 0 to 2 stay as declared whatever the extension, while kinds 3 and 4 become
// 1 for .exe and 2 for .zip in any letter case and otherwise stay as declared; only the last
// extension counts, so archive.zip.bak stays 3. ShouldRecord is false only for kind 4 turned into
// 1.
TEST(ItemKinds, TheExtensionDecidesForKindsThreeAndFour)
{
    const struct {
        int kind;
        const char* file;
        int effective;
        bool recorded;
    } cases[] = {
        { 0, "setup.exe", 0, true },
        { 1, "patch.dat", 1, true },
        { 2, "tables.txt", 2, true },
        { 3, "setup.exe", 1, true },
        { 3, "setup.EXE", 1, true },
        { 3, "tables.Zip", 2, true },
        { 3, "old.dat", 3, true },
        { 4, "setup.exe", 1, false }, // offered again at the next check
        { 4, "pack.zip", 2, true },
        { 4, "notes.txt", 4, true },
        { 4, "noextension", 4, true },
        { 3, "archive.zip.bak", 3, true },
    };
    for (const auto& c : cases) {
        const int effective = EffectiveKind(c.kind, c.file);
        EXPECT_EQ(effective, c.effective) << c.kind << " " << c.file;
        EXPECT_EQ(ShouldRecord(c.kind, effective), c.recorded) << c.kind << " " << c.file;
    }
}

// The text is the name, "=" and the date as dd/mm/yyyy, so the one-digit day and month from
// "5/3/2007" come out padded; the session tests sign each package with exactly this text.
TEST(ItemKinds, TheTrustedCommentIsTheNameAndTheDateAsRecorded)
{
    TVersionRec item;
    item.ItemName = "tables";
    item.ReleaseDate = ParseUpdateDate("5/3/2007");
    EXPECT_EQ(ItemTrustedComment(item), "tables=05/03/2007");
}

} // namespace
} // namespace pl::test
