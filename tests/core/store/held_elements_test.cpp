// A portfolio store keeps its property elements as text until they are read. These
// tests hold it to the store that parses the whole file at once (a plain
// TAbstractDAO): the same document, the same properties, the same bytes saved, and
// the same refusal of a damaged file.
#include "core/store/properties_dao.h"
#include "support/fixtures.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace pl {
namespace {

using test::copyFixture;
using test::readFile;
using test::TempFolder;
using test::writeFile;

std::string documentText(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

// Every property as a full save writes it: a new document holding the written
// elements, in the order read.
std::string propertiesText(TPropertiesDAO& dao, const TPropertiesDAO::TProperties& properties)
{
    std::string text;
    for (const auto& property : properties) {
        pugi::xml_document doc;
        dao.WritePropertyElement(doc.append_child("property"), *property);
        text += documentText(doc);
    }
    return text;
}

// The text with every GUID that is not in the file (one made for an item that has
// none) written as "{new}".
std::string newGuidsMasked(std::string text, const std::string& file)
{
    for (size_t at = text.find("=\"{"); at != std::string::npos; at = text.find("=\"{", at + 1)) {
        const size_t end = text.find('}', at);
        if (end == std::string::npos || end - at != 39)
            continue;
        if (file.find(text.substr(at + 2, 38)) == std::string::npos)
            text.replace(at + 2, 38, "{new}");
    }
    return text;
}

// Layout and markup a hand-edited file may hold around and inside property elements:
// comments, a processing instruction, CDATA, character and entity references, text
// directly below the root, a childless and an empty property, extra attributes, and
// a property placed before the header.
constexpr const char* kOddPortfolio = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- made by hand -->
<root>
  <P005 value="{AAAAAAAA-0000-4000-8000-000000000005}" extra="x &amp; y">
    <Title value="Before the header &lt;5&gt;" />
    <!-- a comment inside -->
    <Demographics><PropertyDetails><Notes><![CDATA[line <one>]]>
and &#233;t&#xE9;</Notes></PropertyDetails></Demographics>
  </P005>
  <PropDefaults><LoanRate value="6.5" /></PropDefaults>
  stray text
  <Portfolio><Title value="Odd" /></Portfolio>
  <P001 value="{AAAAAAAA-0000-4000-8000-000000000001}" />
  <P002 value="{AAAAAAAA-0000-4000-8000-000000000002}"></P002>
  <?tool keep?>
  <P003 value="{AAAAAAAA-0000-4000-8000-000000000003}"><Title value="Three"/><Actual><JournalItems>
    <JournalItem0><ID value="j0"/><Amount value="12.5"/><Description value="rent"/></JournalItem0>
  </JournalItems></Actual></P003>
</root>
)";

struct THeldCase {
    const char* name;
    std::string (*make)(const TempFolder&);
};

std::string fixture(const TempFolder& temp, const char* name)
{
    return copyFixture(temp, "store", name);
}

// clang-format off
const THeldCase kCases[] = {
    { "full portfolio", [](const TempFolder& t) { return fixture(t, "full_portfolio.xml"); } },
    { "journal items by name", [](const TempFolder& t) { return fixture(t, "journal_items_by_name.xml"); } },
    { "history years by position", [](const TempFolder& t) { return fixture(t, "history_years_by_position.xml"); } },
    { "property keys", [](const TempFolder& t) { return fixture(t, "property_keys.xml"); } },
    { "version 0", [](const TempFolder& t) { return fixture(t, "version0_portfolio.xml"); } },
    { "windows-1252 declared", [](const TempFolder& t) { return fixture(t, "windows1252_declared.xml"); } },
    { "hand-edited markup", [](const TempFolder& t) {
        const std::string path = t.file("odd.xml");
        writeFile(path, kOddPortfolio);
        return path; } },
};
// clang-format on

TEST(HeldElements, LoadReadAndSaveAsTheWholeDocumentDoes)
{
    for (const THeldCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const std::string original = c.make(temp);
        const std::string content = readFile(original);
        const auto copy = [&](const std::string& name) {
            const std::string path = temp.file(name);
            writeFile(path, content);
            return path;
        };

        // The plain store parses everything at once: the reference.
        TAbstractDAO whole(copy("whole.xml"));
        ASSERT_TRUE(whole.OpenStatus());

        // Properties read from held text, then from the same file read whole.
        TPropertiesDAO held(copy("held.xml"));
        ASSERT_TRUE(held.OpenStatus());
        EXPECT_EQ(held.PropertyKeys(), TPropertiesDAO(copy("keys.xml")).PropertyKeys());
        const auto fromHeld = held.ReadProperties();
        TPropertiesDAO expanded(copy("expanded.xml"));
        EXPECT_EQ(documentText(expanded.Document()), documentText(whole.Document()));
        const auto fromWhole = expanded.ReadProperties();
        ASSERT_EQ(fromHeld.size(), fromWhole.size());
        const std::string heldText = newGuidsMasked(propertiesText(held, fromHeld), content);
        EXPECT_TRUE(heldText == newGuidsMasked(propertiesText(expanded, fromWhole), content)) << heldText;
        for (size_t i = 0; i < fromHeld.size(); ++i)
            EXPECT_EQ(fromHeld[i]->ID(), fromWhole[i]->ID());
        EXPECT_EQ(documentText(held.Document()), documentText(whole.Document())) << "reading holds nothing back";

        // A save of an unchanged store, a look-up below a held element, and a
        // partial write each see the whole document.
        TPropertiesDAO saved(copy("saved.xml"));
        ASSERT_TRUE(whole.Save());
        ASSERT_TRUE(saved.Save());
        EXPECT_EQ(readFile(saved.Filename()), readFile(whole.Filename()));

        TPropertiesDAO looked(copy("looked.xml"));
        for (const std::string& key : looked.PropertyKeys()) {
            const pugi::xml_node element = looked.FindRootChild(key);
            EXPECT_EQ(
                looked.ReadString(element, "Title", "?"), whole.ReadString(whole.FindRootChild(key), "Title", "?"));
        }
        EXPECT_EQ(documentText(looked.Document()), documentText(whole.Document()));

        TPropertiesDAO titled(copy("titled.xml"));
        TPropertiesDAO titledWhole(copy("titled-whole.xml"));
        (void)titledWhole.Document(); // everything read before the write
        ASSERT_TRUE(titled.WriteTitle("Renamed"));
        ASSERT_TRUE(titledWhole.WriteTitle("Renamed"));
        EXPECT_EQ(readFile(titled.Filename()), readFile(titledWhole.Filename()));

        // A property written over in place keeps nothing of the held text twice.
        if (!fromHeld.empty()) {
            TPropertiesDAO rewritten(copy("rewritten.xml"));
            TPropertiesDAO rewrittenWhole(copy("rewritten-whole.xml"));
            (void)rewrittenWhole.Document();
            const std::string key = rewritten.PropertyKeys().front();
            ASSERT_TRUE(rewritten.WriteProperty(key, *fromHeld.front()));
            ASSERT_TRUE(rewrittenWhole.WriteProperty(key, *fromHeld.front()));
            EXPECT_EQ(readFile(rewritten.Filename()), readFile(rewrittenWhole.Filename()));
        }
    }
}

TEST(HeldElements, DamageInsideAPropertyIsRefusedWithTheWholeDocumentsReason)
{
    // clang-format off
    const std::vector<std::string> damaged = {
        "<root><Portfolio/><P000 value=\"a\"><Title value=\"x\"></P000></root>",
        "<root><P000 value=\"a\"><Title value=\"x\"/></P001></root>",
        "<root><P000 value=\"a\"><Title value=\"x\"/></P000><P001 value=\"b\"><A></root>",
        "<root><P000 value=\"a\"><Title value=\"x\" /></P000></root><second/>",
        "<root><P000 value=\"a\"><Title value=\"&#1;\"/></P000></root>",
        "<root><P000 value=\"a\"><!DOCTYPE x><Title/></P000></root>",
        "<root><P000 value=\"a\"><Title value=\"x\"/>",
    };
    // clang-format on
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        TempFolder temp;
        const std::string path = temp.file("damaged.xml");
        writeFile(path, text);
        const TAbstractDAO whole(path);
        const TPropertiesDAO held(path);
        EXPECT_EQ(held.IsDamaged(), whole.IsDamaged());
        EXPECT_EQ(held.OpenStatus().ok(), whole.OpenStatus().ok());
        if (!whole.OpenStatus()) {
            EXPECT_EQ(held.OpenStatus().error(), whole.OpenStatus().error());
        }
        EXPECT_EQ(readFile(path), text) << "never written over";
    }
}

} // namespace
} // namespace pl
