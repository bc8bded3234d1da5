#pragma once

#include "core/model/currency.h"
#include "core/model/date.h"
#include "core/platform/result.h"
#include "core/store/child_index.h"
#include "core/store/layout_free_loader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pl {

// One XML file of the program, held in memory as a document whose element "root"
// carries everything. Scalars are empty elements with the datum in the attribute
// "value", multi-line texts are text content, groups are elements with children.
//
// The file on disk is only ever replaced as a whole (see writeFileAtomic), so it is at
// every instant either the previous or the new document. A file that exists but
// cannot be read or parsed is reported by OpenStatus() and never written over.
//
// Structural changes of the document go through the members below (GetChild with
// create, the writes, RemoveChild, RemoveChildren, Clear). Code that restructures
// Document() directly must call ResetIndex() afterwards.
class TAbstractDAO {
public:
    // The deepest nesting of elements a store reads; the program's own files are
    // under ten levels deep.
    static constexpr int kMaxElementDepth = 256;

    // An empty document (an empty "root") that belongs to no file yet.
    TAbstractDAO();
    // Opens fileName as SetFilename does; OpenStatus() tells how that went.
    explicit TAbstractDAO(const std::string& fileName);
    virtual ~TAbstractDAO();

    TAbstractDAO(const TAbstractDAO&) = delete;
    TAbstractDAO& operator=(const TAbstractDAO&) = delete;

    const std::string& Filename() const { return m_fileName; }
    // Opens the file: a missing file is created, with its folders, holding an empty
    // "root". A file that cannot be read or parsed, or whose elements nest deeper than
    // kMaxElementDepth, leaves an empty document in memory, marks the store damaged
    // and fails with the file name and the reason.
    Status SetFilename(const std::string& fileName);
    // The outcome of the last SetFilename.
    const Status& OpenStatus() const { return m_openStatus; }
    // True when the file exists but could not be read or parsed: every write is
    // refused so the file stays as the user left it.
    bool IsDamaged() const { return m_damaged; }

    // While set, Save does nothing; bulk rewrites set it, write, clear it and Save once.
    bool DeferSave() const { return m_deferSave; }
    void SetDeferSave(bool value) { m_deferSave = value; }

    // Writes the whole document to Filename, unless DeferSave is set.
    Status Save();
    // Writes the whole document to Filename + ".bak".
    Status Backup();
    // Starts a full rewrite: copies the file on disk to Filename + ".bak" (the document
    // when there is no file yet) and removes every child of the root. The emptied
    // document is not written; the file keeps its old content until the following
    // Save writes the new one, so no emptied file is ever left on disk. When the copy
    // fails nothing is removed and the caller should not go on with the rewrite.
    Status Clear();
    // Moves the store to a new file: the document is written under the new name
    // (whatever DeferSave says), then the old file and its ".bak" are deleted. On
    // failure nothing is deleted and Filename stays.
    Status Rename(const std::string& newFileName);

    // The whole document. A store that holds elements as text (see the protected
    // constructor) reads them into the document first.
    pugi::xml_document& Document()
    {
        expandAll();
        return m_doc;
    }
    pugi::xml_node Root() const
    {
        expandAll();
        return m_doc.document_element();
    }

    // The first child element of that name; when there is none and create is set, a
    // new element appended as the last child. A null node otherwise.
    pugi::xml_node GetRootChild(std::string_view name, bool create);
    pugi::xml_node GetChild(pugi::xml_node element, std::string_view name, bool create);
    // The same on a list of children, which is their parent element here.
    pugi::xml_node GetListChild(pugi::xml_node list, std::string_view name, bool create)
    {
        return GetChild(list, name, create);
    }
    // Look-ups that never create.
    pugi::xml_node FindRootChild(std::string_view name) const { return FindChild(ShallowRoot(), name); }
    pugi::xml_node FindChild(pugi::xml_node element, std::string_view name) const;

    // Typed reads of the "value" attribute of the first child called name. A missing
    // child or an unconvertible text gives the default; a child without the
    // attribute reads as empty text. Nothing is ever reported.
    std::string ReadString(pugi::xml_node list, std::string_view name, const std::string& defaultValue) const;
    int32_t ReadInteger(pugi::xml_node list, std::string_view name, int32_t defaultValue) const;
    Currency ReadCurrency(pugi::xml_node list, std::string_view name, Currency defaultValue) const;
    bool ReadBoolean(pugi::xml_node list, std::string_view name, bool defaultValue) const;
    TDate ReadDate(pugi::xml_node list, std::string_view name, TDate defaultValue) const;
    // The text content of the first child called name.
    std::string ReadText(pugi::xml_node list, std::string_view name, const std::string& defaultValue) const;

    // The first child of each of the names (as FindChild finds them), from one pass
    // over the children: for reading the values of a group all at once.
    template <size_t N>
    std::array<pugi::xml_node, N> FindChildren(
        pugi::xml_node element, const std::array<std::string_view, N>& names) const
    {
        std::array<pugi::xml_node, N> found {};
        expand(element);
        size_t missing = N;
        for (pugi::xml_node child = element.first_child(); child && missing > 0; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            const char* name = child.name();
            for (size_t i = 0; i < N; ++i) {
                if (NameIs(name, names[i])) {
                    if (!found[i]) {
                        found[i] = child;
                        --missing;
                    }
                    break;
                }
            }
        }
        return found;
    }
    // Whether a node's name is `expected`, compared without measuring the name first
    // (values are read by the hundred thousand when a portfolio opens).
    static bool NameIs(const char* name, std::string_view expected)
    {
        for (const char ch : expected) {
            if (*name++ != ch)
                return false;
        }
        return *name == '\0';
    }
    // The typed reads above, of a child found already (a null node is a missing child).
    static std::string StringOf(pugi::xml_node child, const std::string& defaultValue);
    static int32_t IntegerOf(pugi::xml_node child, int32_t defaultValue);
    static Currency CurrencyOf(pugi::xml_node child, Currency defaultValue);
    static bool BooleanOf(pugi::xml_node child, bool defaultValue);
    static TDate DateOf(pugi::xml_node child, TDate defaultValue);
    static std::string TextOf(pugi::xml_node child, const std::string& defaultValue);

    // Typed writes: the first child called name (appended when missing) gets its
    // "value" attribute set. Other attributes and children are left alone. These
    // change the document only; the caller saves.
    void WriteString(pugi::xml_node list, std::string_view name, std::string_view value);
    void WriteInteger(pugi::xml_node list, std::string_view name, int64_t value);
    void WriteCurrency(pugi::xml_node list, std::string_view name, Currency value);
    void WriteBoolean(pugi::xml_node list, std::string_view name, bool value);
    void WriteDate(pugi::xml_node list, std::string_view name, TDate value);
    // Sets the text content of the first child called name.
    void WriteText(pugi::xml_node list, std::string_view name, std::string_view value);
    // What WriteString does for an element known to have no child called name yet
    // (one just appended), without looking for one: the child is appended.
    static void AppendString(pugi::xml_node element, const char* name, std::string_view value);

    // Removal of nodes, keeping the child look-up tables right.
    void RemoveChild(pugi::xml_node child);
    void RemoveChildren(pugi::xml_node element);
    // To be called after restructuring Document() directly.
    void ResetIndex() { m_index.reset(); }

protected:
    // Opens fileName as SetFilename does, holding back the content of every child
    // element of the root not named in keepWhole: such an element is in the document
    // with its name and attributes but no children, and its text is kept aside, a
    // fraction of the memory of its nodes. A held element is read into the document
    // as soon as anything looks below it through this class (a look-up, a read or
    // write of a value), or the whole document is wanted (Root, Document, a save);
    // ParseHeld reads one without putting it into the document. A file that cannot
    // be loaded this way is loaded whole, as the public constructor does.
    TAbstractDAO(const std::string& fileName, std::vector<std::string> keepWhole);

    // Whether element's content is held as text.
    bool IsHeld(pugi::xml_node element) const;
    // The held element parsed on its own into scratch: the same element, with the
    // same children, that reading it into the document would give. The look-ups
    // this store keeps are forgotten, before and by the caller (ForgetLookups) after
    // reading, as scratch's nodes are not the document's.
    pugi::xml_node ParseHeld(pugi::xml_node element, pugi::xml_document& scratch) const;
    void ForgetLookups() const { m_index.reset(); }
    // The root without reading held elements into the document.
    pugi::xml_node ShallowRoot() const { return m_doc.document_element(); }

private:
    // Reads a held element's children into the document (nothing for another).
    void expand(pugi::xml_node element) const
    {
        if (m_held)
            expandHeld(element);
    }
    void expandHeld(pugi::xml_node element) const;
    void expandAll() const
    {
        if (m_held)
            expandEveryHeld();
    }
    void expandEveryHeld() const;
    // The look-up of the first child called name, after reading a held element in.
    pugi::xml_node lookUp(pugi::xml_node element, std::string_view name) const
    {
        expand(element);
        return m_index.find(element, name);
    }
    // Forgets held elements among element's children (all of them for the root).
    void forgetHeld(pugi::xml_node element);

    void resetDocument();
    Status writeDocument(const std::string& path);
    // Marks the store damaged for reason, with an empty document, and returns it.
    Status refuseToOpen(std::string reason);
    // Loads the file the way the layout-free loader cannot: converts a declared
    // single-byte encoding to UTF-8, refuses another declared encoding, a byte that is
    // not UTF-8 and a character reference to no valid character, and gives the
    // parser's reason and position for a file that does not parse.
    Status loadAsItIs(const std::string& fileName);
    Status refuseDamaged() const;

    pugi::xml_document m_doc;
    std::string m_fileName;
    Status m_openStatus;
    bool m_damaged = false;
    bool m_deferSave = false;
    mutable TChildIndex m_index;
    // Root children not to hold; holding is off when empty.
    std::vector<std::string> m_keepWhole;
    // The held elements: their text and, for each, its span of the text.
    struct THeld {
        std::unique_ptr<char, THeldElements::TFree> Text;
        std::unordered_map<pugi::xml_node_struct*, std::pair<size_t, size_t>> Spans;
    };
    mutable std::unique_ptr<THeld> m_held;
};

} // namespace pl
