/*
 * Exercises TAbstractDAO, which binds one XML document in memory to one file path. Its constructor
 * opens the file, or creates the file and its folders; the Write and Read calls keep typed values
 * in value attributes or in element text; Save, Backup, Clear and Rename move the document to
 * disk. Reads fall back to the caller's default whenever an element or value is missing or
 * unreadable. A file that fails to parse, or holds text that is no valid character, is reported
 * with its path and position and is then refused by Save, Backup, Clear and Rename. Each test
 * works inside its own TempFolder and checks the bytes on disk directly.
 */
#include "core/store/abstract_dao.h"
#include "core/store/xml_text.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

using test::copyFixture;
using test::exists;
using test::readFile;
using test::TempFolder;
using test::temporariesOf;
using test::writeFile;

// These are the exact bytes saved for a document with nothing under its root. The constructor
// writes them when it creates a new file.
constexpr const char* kEmptyRoot = "<root />\n";

// text with every byte that starts no valid UTF-8 sequence replaced.
std::string utf8Repaired(const std::string& text)
{
    // put and finish both hand their output to the same appender, so the result holds everything
    // either call emits.
    TUtf8Repair repair;
    std::string repaired;
    const auto append = [&](const char* data, size_t size) { repaired.append(data, size); };
    repair.put(text.data(), text.size(), append);
    repair.finish(append);
    return repaired;
}

// The file is read right after construction with no Save, so the constructor itself must create
// the folders and write the empty root.
TEST(AbstractDAO, CreatesMissingFoldersAndAnEmptyRoot)
{
    TempFolder temp;
    const std::string path = temp.file("conf/sub/Config.xml");
    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus()) << dao.OpenStatus().error();
    EXPECT_FALSE(dao.IsDamaged());
    EXPECT_EQ(readFile(path), kEmptyRoot);
    EXPECT_STREQ(dao.Root().name(), "root");
    EXPECT_FALSE(dao.Root().first_child());
}

TEST(AbstractDAO, WritesValueAndTextElements)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    TAbstractDAO dao(path);
    // Passing true creates the group when it is absent. Passing false only finds it, as
    // WritesKeepOtherAttributesAndChildren uses it.
    pugi::xml_node loan = dao.GetRootChild("Loan", true);
    dao.WriteCurrency(loan, "LoanRate", 7.5_cur);
    // Booleans are stored as -1 for true and 0 for false, as the expected file shows.
    dao.WriteBoolean(loan, "LoanCalcRepayment", true);
    dao.WriteBoolean(loan, "Other", false);
    dao.WriteInteger(loan, "LoanPeriod", 30);
    dao.WriteCurrency(loan, "LoanRepayment", -0.25_cur);
    dao.WriteDate(loan, "Date", 39448);
    dao.WriteString(dao.Root(), "Title", "A & B <x> \"q\"");
    dao.WriteText(dao.Root(), "Notes", "line one\nline two");
    // A second write finds the element again rather than adding one.
    dao.WriteCurrency(loan, "LoanRate", 20_cur);
    ASSERT_TRUE(dao.Save());

    // Save produces exactly this layout: four-space indentation, a space before />, and escaping
    // of &, < and the double quote but not >. LoanRate keeps the place of its first write and
    // shows 20 with no decimals.
    EXPECT_EQ(readFile(path),
        "<root>\n"
        "    <Loan>\n"
        "        <LoanRate value=\"20\" />\n"
        "        <LoanCalcRepayment value=\"-1\" />\n"
        "        <Other value=\"0\" />\n"
        "        <LoanPeriod value=\"30\" />\n"
        "        <LoanRepayment value=\"-0.25\" />\n"
        "        <Date value=\"39448\" />\n"
        "    </Loan>\n"
        "    <Title value=\"A &amp; B &lt;x> &quot;q&quot;\" />\n"
        "    <Notes>line one\nline two</Notes>\n"
        "</root>\n");

    // A fresh object on the same path must read back every value the first one saved.
    TAbstractDAO again(path);
    ASSERT_TRUE(again.OpenStatus());
    const pugi::xml_node loaded = again.FindRootChild("Loan");
    EXPECT_EQ(again.ReadCurrency(loaded, "LoanRate", 0_cur), 20_cur);
    EXPECT_TRUE(again.ReadBoolean(loaded, "LoanCalcRepayment", false));
    EXPECT_FALSE(again.ReadBoolean(loaded, "Other", true));
    EXPECT_EQ(again.ReadInteger(loaded, "LoanPeriod", 0), 30);
    EXPECT_EQ(again.ReadCurrency(loaded, "LoanRepayment", 0_cur), -0.25_cur);
    EXPECT_DOUBLE_EQ(again.ReadDate(loaded, "Date", 0), 39448);
    EXPECT_EQ(again.ReadString(again.Root(), "Title", ""), "A & B <x> \"q\"");
    EXPECT_EQ(again.ReadText(again.Root(), "Notes", ""), "line one\nline two");
}

TEST(AbstractDAO, MissingAndUnreadableValuesGiveTheDefault)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    writeFile(path,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<root>\n"
        "  <Half value=\"12.5\"/><Empty value=\"\"/><Bare/><Word value=\"maybe\"/>\n"
        "  <Comma value=\"7,5\"/><Big value=\"99999999999\"/><Yes value=\"TRUE\"/>\n"
        "  <Note>text <![CDATA[<kept>]]> more</Note>\n"
        "</root>\n");
    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus()) << dao.OpenStatus().error();
    const pugi::xml_node root = dao.Root();

    // Integer reads accept only whole numbers that fit: 12.5, an empty value, a missing attribute,
    // 99999999999 and a missing element all give the default 5.
    EXPECT_EQ(dao.ReadInteger(root, "Half", 5), 5);
    EXPECT_EQ(dao.ReadInteger(root, "Empty", 5), 5);
    EXPECT_EQ(dao.ReadInteger(root, "Bare", 5), 5);
    EXPECT_EQ(dao.ReadInteger(root, "Big", 5), 5);
    EXPECT_EQ(dao.ReadInteger(root, "Missing", 5), 5);
    EXPECT_EQ(dao.ReadCurrency(root, "Word", 3_cur), 3_cur);
    EXPECT_EQ(dao.ReadCurrency(root, "Empty", 3_cur), 3_cur);
    // A comma is read as the decimal point, so "7,5" gives 7.5 rather than the default.
    EXPECT_EQ(dao.ReadCurrency(root, "Comma", 3_cur), 7.5_cur);
    EXPECT_EQ(dao.ReadCurrency(root, "Half", 3_cur), 12.5_cur);
    // An unreadable boolean gives back whichever default is passed, while TRUE in capitals still
    // reads as true.
    EXPECT_TRUE(dao.ReadBoolean(root, "Word", true));
    EXPECT_FALSE(dao.ReadBoolean(root, "Word", false));
    EXPECT_TRUE(dao.ReadBoolean(root, "Yes", false));
    EXPECT_DOUBLE_EQ(dao.ReadDate(root, "Word", 7), 7);
    // A present element without the attribute is empty text, not the default.
    EXPECT_EQ(dao.ReadString(root, "Bare", "dflt"), "");
    EXPECT_EQ(dao.ReadString(root, "Missing", "dflt"), "dflt");
    // The plain text and the CDATA section are joined into one string, with the CDATA content kept
    // literally.
    EXPECT_EQ(dao.ReadText(root, "Note", "dflt"), "text <kept> more");
    EXPECT_EQ(dao.ReadText(root, "Bare", "dflt"), "");
    EXPECT_EQ(dao.ReadText(root, "Missing", "dflt"), "dflt");
    // Reads below a missing group give defaults too.
    EXPECT_EQ(dao.ReadInteger(dao.FindRootChild("NoGroup"), "X", 8), 8);
    // Reading creates nothing.
    EXPECT_FALSE(dao.FindRootChild("Missing"));
}

TEST(AbstractDAO, WritesKeepOtherAttributesAndChildren)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    writeFile(path, "<root><P000 value=\"{ID}\" extra=\"1\"><Title value=\"old\"/><Keep/></P000></root>");
    TAbstractDAO dao(path);
    // Passing false finds the existing group without creating one, so the ASSERT also confirms it
    // was found.
    pugi::xml_node property = dao.GetRootChild("P000", false);
    ASSERT_TRUE(property);
    dao.WriteString(property, "Title", "new");
    // WriteString and WriteText on the same name share one Title element: the string goes into its
    // value attribute and the text into its content. The second WriteText then replaces the
    // content instead of adding to it, as line "second" below shows.
    dao.WriteText(property, "Title", "body");
    dao.WriteText(property, "Title", "second");
    // The unrelated attribute on the group and its Keep child both survive the writes.
    EXPECT_EQ(property.attribute("extra").as_int(), 1);
    EXPECT_TRUE(dao.FindChild(property, "Keep"));
    EXPECT_EQ(dao.ReadString(property, "Title", ""), "new");
    EXPECT_EQ(dao.ReadText(property, "Title", ""), "second");
}

TEST(AbstractDAO, DeferSaveHoldsEveryChangeBack)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    TAbstractDAO dao(path);
    dao.WriteInteger(dao.Root(), "A", 1);
    ASSERT_TRUE(dao.Save());
    const std::string before = readFile(path);

    // While saves are deferred, Save still returns success but leaves the file untouched, as the
    // comparison with before shows after twenty writes.
    dao.SetDeferSave(true);
    for (int i = 0; i < 20; ++i) {
        dao.WriteInteger(dao.Root(), "B" + std::to_string(i), i);
        ASSERT_TRUE(dao.Save());
    }
    EXPECT_EQ(readFile(path), before);

    dao.SetDeferSave(false);
    // This Save, made after deferral is switched off, writes all twenty pending values at once.
    ASSERT_TRUE(dao.Save());
    TAbstractDAO reread(path);
    EXPECT_EQ(reread.ReadInteger(reread.Root(), "B19", 0), 19);
}

TEST(AbstractDAO, ClearKeepsTheOldFileUntilTheRewriteIsSaved)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    TAbstractDAO dao(path);
    dao.WriteString(dao.Root(), "Old", "1");
    ASSERT_TRUE(dao.Save());
    // A change that never reached the disk must not reach the backup either.
    dao.WriteString(dao.Root(), "Unsaved", "1");
    // onDisk is the last saved file, without the Unsaved element. That is the content Clear is
    // expected to copy into the backup.
    const std::string onDisk = readFile(path);

    // Clear copies the file on disk to path.bak and empties only the document in memory.
    ASSERT_TRUE(dao.Clear());
    EXPECT_EQ(readFile(path + ".bak"), onDisk);
    EXPECT_FALSE(dao.Root().first_child());
    // Nothing emptied reaches the disk: the file is the old document until Save.
    EXPECT_EQ(readFile(path), onDisk);

    dao.SetDeferSave(true);
    dao.WriteString(dao.Root(), "New", "2");
    ASSERT_TRUE(dao.Clear()); // a second clear before the save
    EXPECT_EQ(readFile(path + ".bak"), onDisk); // still the file as it was
    dao.WriteString(dao.Root(), "New", "3");
    dao.SetDeferSave(false);
    ASSERT_TRUE(dao.Save());
    // Only the value written after the second clear reaches the file; New with 2 was cleared away
    // before any save.
    EXPECT_EQ(readFile(path), "<root>\n    <New value=\"3\" />\n</root>\n");
    EXPECT_EQ(readFile(path + ".bak"), onDisk);
    // temporariesOf lists leftover temporary files of a path. An empty string means the save left
    // none behind.
    EXPECT_EQ(temporariesOf(path), "");
}

TEST(AbstractDAO, BackupWritesTheDocument)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    TAbstractDAO dao(path);
    dao.WriteString(dao.Root(), "X", "1");
    // Backup writes the document in memory to path.bak, not the file. The main file keeps the
    // empty root the constructor wrote.
    ASSERT_TRUE(dao.Backup());
    EXPECT_EQ(readFile(path + ".bak"), "<root>\n    <X value=\"1\" />\n</root>\n");
    EXPECT_EQ(readFile(path), kEmptyRoot);
}

TEST(AbstractDAO, RenameMovesTheFileAndDropsTheBackup)
{
    TempFolder temp;
    const std::string oldPath = temp.file("data/20070101000000.xml");
    const std::string newPath = temp.file("data/20080101000000.xml");
    TAbstractDAO dao(oldPath);
    dao.WriteString(dao.Root(), "Saved", "1");
    ASSERT_TRUE(dao.Save());
    // Clear leaves a backup behind, so the test can check that Rename removes it.
    ASSERT_TRUE(dao.Clear());
    ASSERT_TRUE(exists(oldPath + ".bak"));
    dao.WriteString(dao.Root(), "InMemory", "2");
    // The move writes even while saves are deferred: the old file is about to go.
    dao.SetDeferSave(true);

    // Rename writes the in-memory document to the new path and removes the old file together with
    // its backup.
    ASSERT_TRUE(dao.Rename(newPath));
    EXPECT_EQ(dao.Filename(), newPath);
    EXPECT_FALSE(exists(oldPath));
    EXPECT_FALSE(exists(oldPath + ".bak"));
    EXPECT_EQ(readFile(newPath), "<root>\n    <InMemory value=\"2\" />\n</root>\n");

    // Renaming to the same name keeps the file.
    ASSERT_TRUE(dao.Rename(newPath));
    EXPECT_TRUE(exists(newPath));
}

TEST(AbstractDAO, DamagedFileIsReportedAndNeverWrittenOver)
{
    TempFolder temp;
    const std::string path = temp.file("Portfolio.xml");
    const std::string damaged = "<root>\n  <P000 value=\"{A}\">\n    <Title value=\"x\">\n</root>\n";
    writeFile(path, damaged);

    TAbstractDAO dao(path);
    ASSERT_FALSE(dao.OpenStatus());
    EXPECT_TRUE(dao.IsDamaged());
    const std::string& message = dao.OpenStatus().error();
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    EXPECT_NE(message.find("column 3"), std::string::npos) << message;
    // In the user's words, not the parser's ("Start-end tags mismatch").
    EXPECT_NE(message.find("the file is damaged or was cut short"), std::string::npos) << message;
    EXPECT_EQ(message.find("mismatch"), std::string::npos) << message;

    // Reads give defaults; every write path is refused.
    EXPECT_EQ(dao.ReadInteger(dao.Root(), "X", 3), 3);
    dao.WriteString(dao.Root(), "X", "1");
    EXPECT_FALSE(dao.Save());
    EXPECT_FALSE(dao.Backup());
    EXPECT_FALSE(dao.Clear());
    EXPECT_FALSE(dao.Rename(temp.file("other.xml")));
    // The damaged file stays byte for byte as written, and neither a backup nor a renamed copy
    // appears.
    EXPECT_EQ(readFile(path), damaged);
    EXPECT_FALSE(exists(path + ".bak"));
    EXPECT_FALSE(exists(temp.file("other.xml")));

    // An empty file is no document either.
    const std::string emptyPath = temp.file("empty.xml");
    // A file of zero bytes also fails to open, and Save still refuses instead of writing an empty
    // root over it.
    writeFile(emptyPath, "");
    TAbstractDAO empty(emptyPath);
    EXPECT_FALSE(empty.OpenStatus());
    EXPECT_FALSE(empty.Save());
    EXPECT_EQ(readFile(emptyPath), "");
}

TEST(AbstractDAO, FailedWriteLeavesTheOldFile)
{
    TempFolder temp;
    const std::string folder = temp.file("ro");
    const std::string path = folder + "/a.xml";
    {
        TAbstractDAO dao(path);
        dao.WriteString(dao.Root(), "Old", "1");
        ASSERT_TRUE(dao.Save());
    }
    const std::string before = readFile(path);
    // Mode 0555 takes write permission away from the folder, so no file can be created, replaced
    // or renamed inside it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    // A process with superuser rights is not held back by these mode bits, so the checks run
    // through runUnprivileged. They report through the returned code: 0 when every step passes,
    // otherwise the number of the first step that failed.
    const int outcome = test::runUnprivileged([&] {
        TAbstractDAO dao(path);
        if (!dao.OpenStatus())
            return 1;
        dao.WriteString(dao.Root(), "New", "2");
        const Status saved = dao.Save();
        // The save must fail, and its message must name the path so the user knows which file was
        // not written.
        if (saved || saved.error().find(path) == std::string::npos)
            return 2;
        // The document stays in memory for a later attempt.
        if (dao.ReadString(dao.Root(), "New", "") != "2")
            return 3;
        // A rename into the same read-only folder must fail too.
        if (dao.Rename(folder + "/b.xml"))
            return 4;
        // Without its backup copy the document is not emptied.
        if (dao.Clear() || !dao.FindRootChild("Old"))
            return 5;
        return 0;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(readFile(path), before);
    // The failed attempts leave no temporary file and no backup in the folder.
    EXPECT_EQ(temporariesOf(path), "");
    EXPECT_FALSE(exists(path + ".bak"));
}

// What an interrupted write left stays while the file is only read (it may be another
// program's write in progress) and goes with the next write. Files that merely look
// alike are other people's: an attachment "a.xml.tmp" is never touched.
TEST(AbstractDAO, KeepsPermissionsAndRemovesStaleTemporaryFilesOnTheNextWrite)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    writeFile(path, "<root/>");
    // Mode 0640 must still be on the file after the rewrite at the end of the test.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Each of these first two names is the path, or its backup path, plus .tmp- and six
    // characters. The plain .tmp name and the eight-character suffix below do not have that form
    // and must stay.
    writeFile(path + ".tmp-Ab12Cd", "<root><Half");
    writeFile(path + ".bak.tmp-x0X0x0", "<ro");
    writeFile(path + ".tmp", "someone's file");
    writeFile(path + ".tmp-toolong1", "someone else's file");

    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus());
    // Opening only reads, so both leftovers are still listed, each name preceded by one space.
    EXPECT_EQ(temporariesOf(path), " a.xml.tmp-Ab12Cd");
    EXPECT_EQ(temporariesOf(path + ".bak"), " a.xml.bak.tmp-x0X0x0");
    // Clear writes the backup and Save writes the file. After both, neither path has leftovers,
    // while the two look-alike files are untouched.
    ASSERT_TRUE(dao.Clear());
    ASSERT_TRUE(dao.Save());
    EXPECT_EQ(temporariesOf(path), "");
    EXPECT_EQ(temporariesOf(path + ".bak"), "");
    EXPECT_EQ(readFile(path + ".tmp"), "someone's file");
    EXPECT_EQ(readFile(path + ".tmp-toolong1"), "someone else's file");
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AbstractDAO, FindsNumberedChildrenAmongMany)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    TAbstractDAO dao(path);
    pugi::xml_node items = dao.GetChild(dao.GetRootChild("Actual", true), "JournalItems", true);
    // With 3000 children, each one is looked up from the last to the first below, so every lookup
    // must succeed wherever the child stands.
    constexpr int kCount = 3000;
    for (int i = 0; i < kCount; ++i)
        dao.WriteInteger(dao.GetChild(items, "JournalItem" + std::to_string(i), true), "ItemType", i);
    ASSERT_TRUE(dao.Save());

    TAbstractDAO loaded(path);
    pugi::xml_node list = loaded.FindChild(loaded.FindRootChild("Actual"), "JournalItems");
    for (int i = kCount - 1; i >= 0; --i) {
        const pugi::xml_node item = loaded.FindChild(list, "JournalItem" + std::to_string(i));
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(loaded.ReadInteger(item, "ItemType", -1), i);
    }
    // The number one past the last child is absent, so FindChild gives a null node.
    EXPECT_FALSE(loaded.FindChild(list, "JournalItem" + std::to_string(kCount)));

    // Children appended directly through the document are still found, and the first
    // of two equal names wins.
    list.append_child("Extra").append_attribute("value") = "first";
    list.append_child("Extra").append_attribute("value") = "second";
    EXPECT_EQ(loaded.ReadString(list, "Extra", ""), "first");

    // After a removal the tables are rebuilt.
    loaded.RemoveChild(loaded.FindChild(list, "JournalItem5"));
    EXPECT_FALSE(loaded.FindChild(list, "JournalItem5"));
    EXPECT_TRUE(loaded.FindChild(list, "JournalItem6"));
    // RemoveChildren empties the list. GetChild with true then creates JournalItem6 afresh, and
    // the lookup finds the new element.
    loaded.RemoveChildren(list);
    EXPECT_FALSE(loaded.FindChild(list, "JournalItem6"));
    loaded.WriteInteger(loaded.GetChild(list, "JournalItem6", true), "ItemType", 1);
    EXPECT_EQ(loaded.ReadInteger(loaded.FindChild(list, "JournalItem6"), "ItemType", 0), 1);
}

TEST(AbstractDAO, ReadsDeclaredSingleByteEncodingsAndSavesUtf8)
{
    TempFolder temp;
    // The fixture's bytes must read as the UTF-8 strings checked below.
    const std::string path = copyFixture(temp, "store", "windows1252_declared.xml");
    {
        TAbstractDAO dao(path);
        ASSERT_TRUE(dao.OpenStatus()) << dao.OpenStatus().error();
        EXPECT_EQ(dao.ReadString(dao.Root(), "Title", ""), "Café € 5 “Harbour” view");
        EXPECT_EQ(dao.ReadText(dao.Root(), "Notes", ""), "Agent’s notes: ž½ acre");
        // Saving writes UTF-8 with no XML declaration, as the exact file compared below shows.
        ASSERT_TRUE(dao.Save());
    }
    const std::string saved = readFile(path);
    EXPECT_EQ(saved,
        "<root>\n"
        "    <Title value=\"Café € 5 “Harbour” view\" />\n"
        "    <Notes>Agent’s notes: ž½ acre</Notes>\n"
        "</root>\n");
    // findInvalidText returns npos when the saved bytes hold no invalid text.
    EXPECT_EQ(findInvalidText(saved.data(), saved.size()), std::string::npos);

    // clang-format off
    struct Case { const char* declaration; const char* bytes; const char* text; };
    // Each case pairs an encoding declaration with raw bytes and the UTF-8 text those bytes must
    // read as. The declarations use either quote and several spellings and cases of the names.
    const Case cases[] = {
        { "encoding=\"ISO-8859-1\"",   "\xE9\xA4\x80",  "é¤\xC2\x80" },
        { "encoding='latin1'",         "\xE9",          "é" },
        { "encoding=\"ISO-8859-15\"",  "\xA4\xBD\xE9",  "€œé" },
        { "encoding=\"Windows-1252\"", "\x81\x9F\xFF",  "\xC2\x81Ÿÿ" },
        { "encoding=\"cp1252\"",       "\x85",          "…" },
        { "encoding=\"UTF-8\"",        "\xC3\xA9",      "é" },
        { "encoding=\"us-ascii\"",     "plain",         "plain" },
    };
    // clang-format on
    for (const Case& c : cases) {
        // The same file is rewritten for each case and opened by a new object, so nothing carries
        // over between cases.
        writeFile(path,
            std::string("<?xml version=\"1.0\" ") + c.declaration + "?>\n<root><T value=\"" + c.bytes
                + "\" /></root>\n");
        TAbstractDAO dao(path);
        ASSERT_TRUE(dao.OpenStatus()) << c.declaration << ": " << dao.OpenStatus().error();
        EXPECT_EQ(dao.ReadString(dao.Root(), "T", ""), c.text) << c.declaration;
    }
}

// The writer writes control characters as references ("&#08;"): what it writes must
// read back, so those references, and the non-characters UTF-8 can hold, are text.
TEST(AbstractDAO, ControlCharactersRoundTripThroughTheirReferences)
{
    TempFolder temp;
    const std::string path = temp.file("Config.xml");
    // The literal is split after \x08 because a hex escape takes every hex digit that follows it,
    // and b is one.
    writeFile(path,
        "<root><A value=\"a\x08"
        "b\" /><B value=\"&#1;&#xFFFE;\" /></root>");
    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus()) << dao.OpenStatus().error();
    EXPECT_EQ(dao.ReadString(dao.Root(), "A", ""),
        "a\x08"
        "b");
    EXPECT_EQ(dao.ReadString(dao.Root(), "B", ""), "\x01\xEF\xBF\xBE");
    // Saving writes these characters again and a new object must read them back unchanged, so what
    // the writer produces is also accepted by the reader.
    ASSERT_TRUE(dao.Save());
    TAbstractDAO again(path);
    ASSERT_TRUE(again.OpenStatus()) << again.OpenStatus().error();
    EXPECT_EQ(again.ReadString(again.Root(), "A", ""),
        "a\x08"
        "b");
    EXPECT_EQ(again.ReadString(again.Root(), "B", ""), "\x01\xEF\xBF\xBE");
}

TEST(AbstractDAO, RefusesTextThatIsNoValidCharacter)
{
    // clang-format off
    struct Case { const char* content; const char* reason; const char* position; };
    const Case cases[] = {
        { "<root>\n<T value=\"&#xD800;\" /></root>",        "character reference", "line 2, column 11" },
        { "<root>\n<T value=\"a&#xdfff;\" /></root>",       "character reference", "line 2, column 12" },
        { "<root><T>x&#0;y</T></root>",                     "character reference", "line 1, column 11" },
        { "<root><T>&#x110000;</T></root>",                 "character reference", "column 10" },
        { "<root><T>&#99999999999;</T></root>",             "character reference", "column 10" },
        { "<root>\n  <T value=\"Caf\xE9\" /></root>",       "not UTF-8", "line 2, column 16" },
        { "<root><T>\xC0\xAF</T></root>",                   "not UTF-8", "column 10" },
        { "<root><T>\xED\xA0\x80</T></root>",               "not UTF-8", "column 10" },
        { "<root><T>\xF4\x90\x80\x80</T></root>",           "not UTF-8", "column 10" },
        { "<root><T>\xE2\x82</T></root>",                   "not UTF-8", "column 10" },
        { "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><root/>", "the encoding \"KOI8-R\"", "" },
        { "<?xml version=\"1.0\" encoding=\"UTF-16\"?><root/>", "the encoding \"UTF-16\"", "" },
        { "<?xml version=\"1.0\" encoding=\"x\xFF\"?><root/>", "the encoding \"x\xEF\xBF\xBD\"", "" },
        // A document type sends the file past the layout-free loader: the same checks.
        { "<!DOCTYPE root><root><T>&#xD800;</T></root>",    "character reference", "column 25" },
        { "<!DOCTYPE root><root><T>\xFF</T></root>",        "not UTF-8", "column 25" },
    };
    // clang-format on
    TempFolder temp;
    // One path is rewritten for every case, and each case opens it with its own object.
    const std::string path = temp.file("Portfolio.xml");
    for (const Case& c : cases) {
        writeFile(path, c.content);
        TAbstractDAO dao(path);
        ASSERT_FALSE(dao.OpenStatus()) << c.content;
        EXPECT_TRUE(dao.IsDamaged());
        const std::string& message = dao.OpenStatus().error();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find(c.position), std::string::npos) << message;
        // The message quotes the text it stopped at, but is valid UTF-8 itself.
        EXPECT_EQ(utf8Repaired(message), message);
        // Save is refused, and the bytes on disk stay exactly as the case wrote them.
        EXPECT_FALSE(dao.Save());
        EXPECT_EQ(readFile(path), c.content);
    }

    // Valid references, named entities and text beyond the BMP read as they are.
    writeFile(path,
        "<root><T value=\"&#233;&#xE9;&#x1F600;&amp;&#x10FFFF;\">&#9;&#xD7FF;&#xE000;&#65533;"
        "\xF0\x9F\x98\x80</T></root>");
    // The value attribute and the content of T are read separately: ReadString gives the attribute
    // and ReadText gives the content.
    TAbstractDAO dao(path);
    ASSERT_TRUE(dao.OpenStatus()) << dao.OpenStatus().error();
    EXPECT_EQ(dao.ReadString(dao.Root(), "T", ""), "éé\U0001F600&\U0010FFFF");
    EXPECT_EQ(dao.ReadText(dao.Root(), "T", ""), "\t\uD7FF\uE000\uFFFD\U0001F600");
}

TEST(AbstractDAO, NeverWritesInvalidUtf8)
{
    TempFolder temp;
    const std::string path = temp.file("a.xml");
    TAbstractDAO dao(path);
    // Text given to the document by other means than a file.
    dao.WriteString(dao.Root(), "Title", "Caf\xE9 \xED\xA0\x80 ok \xC3");
    // This is 100000 plain bytes followed by two valid multi-byte sequences that must come out
    // unchanged. The Notes text then ends with a sequence cut short.
    std::string longText(100000, 'x');
    longText += "\xC3\xA9\xE2\x82\xAC";
    dao.WriteText(dao.Root(), "Notes", longText + "\xF0\x9F\x98");
    ASSERT_TRUE(dao.Save());
    const std::string saved = readFile(path);
    EXPECT_EQ(findInvalidText(saved.data(), saved.size()), std::string::npos);
    // In Title each rejected byte becomes its own replacement character, while Caf, the spaces and
    // ok survive as they were.
    EXPECT_NE(saved.find("<Title value=\"Caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD ok \xEF\xBF\xBD\" />"),
        std::string::npos)
        << saved;
    EXPECT_NE(saved.find(longText + "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</Notes>"), std::string::npos);
}

} // namespace
} // namespace pl
