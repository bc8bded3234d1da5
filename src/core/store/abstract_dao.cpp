#include "core/store/abstract_dao.h"

#include "core/platform/atomic_file.h"
#include "core/store/layout_free_loader.h"
#include "core/store/value_encoding.h"
#include "core/store/xml_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace pl {

namespace {

constexpr const char* kRootName = "root";
constexpr const char* kValueAttribute = "value";
constexpr const char* kBackupSuffix = ".bak";

// Hands the document's text to the file. Whatever text the document was given, what
// reaches the file is valid UTF-8 (see TUtf8Repair).
class SinkWriter : public pugi::xml_writer {
public:
    explicit SinkWriter(TFileSink& sink)
        : m_sink(sink)
    {
    }
    void write(const void* data, size_t size) override
    {
        m_repair.put(data, size, [this](const char* text, size_t length) { m_sink.write(text, length); });
    }
    void finish()
    {
        m_repair.finish([this](const char* text, size_t length) { m_sink.write(text, length); });
    }

private:
    TFileSink& m_sink;
    TUtf8Repair m_repair;
};

// Text from a file, made valid UTF-8 for a message to the user.
std::string validUtf8(std::string_view text)
{
    TUtf8Repair repair;
    std::string valid;
    const auto append = [&](const char* data, size_t length) { valid.append(data, length); };
    repair.put(text.data(), text.size(), append);
    repair.finish(append);
    return valid;
}

// Line, column and the start of the offending text at a byte offset of the text read.
std::string parsePosition(std::string_view content, ptrdiff_t offset)
{
    if (offset < 0 || static_cast<size_t>(offset) > content.size())
        return {};
    int line = 1;
    int column = 1;
    for (char ch : content.substr(0, static_cast<size_t>(offset))) {
        if (ch == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string near;
    for (char ch : content.substr(static_cast<size_t>(offset))) {
        if (near.size() == 40 || ch == '\n' || ch == '\r')
            break;
        near.push_back(ch);
    }
    const std::string shown = validUtf8(near);
    std::string text = ", line " + std::to_string(line) + ", column " + std::to_string(column);
    if (!shown.empty())
        text += ", at \"" + shown + "\"";
    return text;
}

// The whole file, or false with errno set.
bool readWholeFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Whether the first bytes of content are those of an encoding in which markup is
// ASCII (not UTF-16 or UTF-32, which the parser recognises and converts itself).
bool asciiCompatible(std::string_view content)
{
    if (content.starts_with("\xFE\xFF") || content.starts_with("\xFF\xFE"))
        return false;
    return content.substr(0, 4).find('\0') == std::string_view::npos;
}

// The first name or value of the document that is no valid UTF-8, walked without
// recursion; nullptr when there is none.
const char* firstInvalidText(const pugi::xml_document& doc)
{
    const auto invalid = [](const char* text) { return findInvalidText(text, std::strlen(text)) != std::string::npos; };
    for (pugi::xml_node node = doc.first_child(); node;) {
        if (invalid(node.name()))
            return node.name();
        if (invalid(node.value()))
            return node.value();
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (invalid(attribute.name()))
                return attribute.name();
            if (invalid(attribute.value()))
                return attribute.value();
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    return nullptr;
}

bool fileExists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

std::string textContent(pugi::xml_node element)
{
    std::string text;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    }
    return text;
}

// The attribute "value" of a child, or nullptr without a child. The program writes
// it as the only attribute, so the first one is tried before a search by name.
const char* valueOf(pugi::xml_node child)
{
    if (!child)
        return nullptr;
    const pugi::xml_attribute first = child.first_attribute();
    if (first && TAbstractDAO::NameIs(first.name(), kValueAttribute))
        return first.value();
    return child.attribute(kValueAttribute).value();
}

// The decoded text, or the default when there is no text or it does not convert.
template <typename T> T decodeOr(const char* text, T defaultValue, bool (*decode)(std::string_view, T&))
{
    T value = defaultValue;
    if (text)
        decode(text, value);
    return value;
}

} // namespace

TAbstractDAO::TAbstractDAO()
{
    resetDocument();
}

TAbstractDAO::TAbstractDAO(const std::string& fileName)
    : TAbstractDAO()
{
    // The outcome stays readable through OpenStatus and IsDamaged.
    (void)SetFilename(fileName);
}

TAbstractDAO::~TAbstractDAO() = default;

void TAbstractDAO::resetDocument()
{
    m_index.reset();
    m_doc.reset();
    m_doc.append_child(kRootName);
}

Status TAbstractDAO::SetFilename(const std::string& fileName)
{
    m_fileName = fileName;
    m_damaged = false;
    resetDocument();

    // Opening writes and deletes nothing beside the file: what a write that was cut off
    // left is removed by the next write, which can tell it from a write in progress.
    if (!fileExists(fileName)) {
        const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
        if (ec)
            m_openStatus = Status::failure("Could not create the folder \"" + folder.string() + "\": " + ec.message());
        else
            m_openStatus = writeDocument(fileName);
        return m_openStatus;
    }

    // Without the layout the document takes half the memory of an indented file; a
    // file that cannot be read that way is loaded as it is, which also gives the
    // genuine reason and position of a failure.
    int depth = 0;
    if (!loadWithoutLayout(m_doc, fileName, kMaxElementDepth, depth)) {
        const Status loaded = loadAsItIs(fileName);
        if (!loaded)
            return refuseToOpen(loaded.error());
        depth = elementDepth(m_doc, kMaxElementDepth);
    }
    // Nesting that deep is no file of the program's, and freeing such a tree node by
    // node would run out of stack.
    if (depth > kMaxElementDepth)
        return refuseToOpen("Could not read \"" + fileName + "\": its elements are nested more than "
            + std::to_string(kMaxElementDepth) + " levels deep");
    m_openStatus = Status();
    return m_openStatus;
}

Status TAbstractDAO::loadAsItIs(const std::string& fileName)
{
    const std::string prefix = "Could not read \"" + fileName + "\": ";
    std::string content;
    errno = 0;
    if (!readWholeFile(fileName, content))
        return Status::failure(prefix + systemErrorText(errno != 0 ? errno : EIO));
    if (content.empty())
        return Status::failure(prefix + "No document element found");

    pugi::xml_encoding encoding = pugi::encoding_auto;
    if (asciiCompatible(content)) {
        // What the parser would take for UTF-8 is checked and converted first, so
        // that no byte and no character reference that is no valid character gets
        // into the document, and from there into a file.
        std::string declared;
        const TXmlEncoding declaredAs = declaredEncoding(std::string_view(content).substr(0, 256), declared);
        switch (declaredAs) {
        case TXmlEncoding::Utf8:
            break;
        case TXmlEncoding::Latin1:
        case TXmlEncoding::Windows1252:
        case TXmlEncoding::Latin9:
            content = singleByteToUtf8(content, declaredAs);
            break;
        case TXmlEncoding::Unsupported:
            return Status::failure(prefix + "it declares the encoding \"" + validUtf8(declared)
                + "\", which the program cannot read (it reads UTF-8, ISO-8859-1, ISO-8859-15 and windows-1252)");
        }
        encoding = pugi::encoding_utf8;
        std::string what;
        const size_t invalid = findInvalidText(content.data(), content.size(), &what);
        if (invalid != std::string::npos)
            return Status::failure(
                prefix + "it holds " + what + parsePosition(content, static_cast<ptrdiff_t>(invalid)));
    }
    const pugi::xml_parse_result result
        = m_doc.load_buffer(content.data(), content.size(), pugi::parse_default, encoding);
    if (result.status == pugi::status_out_of_memory)
        return Status::failure(prefix + "there is not enough memory to read it");
    // The parser's own words ("Start-end tags mismatch") mean nothing to the user: the
    // file is damaged, and where it stops making sense helps whoever repairs it.
    if (!result)
        return Status::failure(prefix + "the file is damaged or was cut short" + parsePosition(content, result.offset));
    // UTF-16 and UTF-32 are converted by the parser: what it made of their
    // character references is checked in the document.
    if (encoding == pugi::encoding_auto && firstInvalidText(m_doc))
        return Status::failure(prefix + "it holds a character reference to no valid character");
    return {};
}

Status TAbstractDAO::refuseToOpen(std::string reason)
{
    m_damaged = true;
    m_openStatus = Status::failure(std::move(reason));
    // Dropping the document frees its memory a page at a time, however deep it was.
    resetDocument();
    return m_openStatus;
}

Status TAbstractDAO::refuseDamaged() const
{
    return Status::failure("\"" + m_fileName + "\" could not be read and is not written over");
}

Status TAbstractDAO::writeDocument(const std::string& path)
{
    if (path.empty())
        return Status::failure("The document has no file name");
    return writeFileAtomic(path, [this](TFileSink& sink) {
        SinkWriter writer(sink);
        m_doc.save(writer, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
        writer.finish();
    });
}

Status TAbstractDAO::Save()
{
    if (m_damaged)
        return refuseDamaged();
    if (m_deferSave)
        return {};
    return writeDocument(m_fileName);
}

Status TAbstractDAO::Backup()
{
    if (m_damaged)
        return refuseDamaged();
    return writeDocument(m_fileName + kBackupSuffix);
}

Status TAbstractDAO::Clear()
{
    if (m_damaged)
        return refuseDamaged();
    // The copy is of the file itself, which may lag behind the document.
    Status status = fileExists(m_fileName) ? keepFileAtomic(m_fileName, m_fileName + kBackupSuffix) : Backup();
    if (status)
        RemoveChildren(Root());
    return status;
}

Status TAbstractDAO::Rename(const std::string& newFileName)
{
    if (m_damaged)
        return refuseDamaged();
    std::error_code ec;
    const bool sameFile = newFileName == m_fileName
        || (fileExists(newFileName) && std::filesystem::equivalent(m_fileName, newFileName, ec));
    // The new file is complete before the old one goes, so the document is on disk
    // under one name or the other at every instant.
    Status status = writeDocument(newFileName);
    if (!status)
        return status;
    ::unlink((m_fileName + kBackupSuffix).c_str());
    if (!sameFile)
        ::unlink(m_fileName.c_str());
    m_fileName = newFileName;
    return status;
}

pugi::xml_node TAbstractDAO::GetRootChild(std::string_view name, bool create)
{
    return GetChild(Root(), name, create);
}

pugi::xml_node TAbstractDAO::FindChild(pugi::xml_node element, std::string_view name) const
{
    return m_index.find(element, name);
}

pugi::xml_node TAbstractDAO::GetChild(pugi::xml_node element, std::string_view name, bool create)
{
    pugi::xml_node child = m_index.find(element, name);
    if (child || !create || !element)
        return child;
    child = element.append_child(std::string(name).c_str());
    m_index.appended(element, child);
    return child;
}

std::string TAbstractDAO::StringOf(pugi::xml_node child, const std::string& defaultValue)
{
    const char* text = valueOf(child);
    return text ? std::string(text) : defaultValue;
}

int32_t TAbstractDAO::IntegerOf(pugi::xml_node child, int32_t defaultValue)
{
    return decodeOr(valueOf(child), defaultValue, tryDecodeInteger);
}

Currency TAbstractDAO::CurrencyOf(pugi::xml_node child, Currency defaultValue)
{
    return decodeOr(valueOf(child), defaultValue, tryDecodeCurrency);
}

bool TAbstractDAO::BooleanOf(pugi::xml_node child, bool defaultValue)
{
    return decodeOr(valueOf(child), defaultValue, tryDecodeBoolean);
}

TDate TAbstractDAO::DateOf(pugi::xml_node child, TDate defaultValue)
{
    return decodeOr(valueOf(child), defaultValue, tryDecodeDate);
}

std::string TAbstractDAO::TextOf(pugi::xml_node child, const std::string& defaultValue)
{
    return child ? textContent(child) : defaultValue;
}

std::string TAbstractDAO::ReadString(pugi::xml_node list, std::string_view name, const std::string& defaultValue) const
{
    return StringOf(m_index.find(list, name), defaultValue);
}

int32_t TAbstractDAO::ReadInteger(pugi::xml_node list, std::string_view name, int32_t defaultValue) const
{
    return IntegerOf(m_index.find(list, name), defaultValue);
}

Currency TAbstractDAO::ReadCurrency(pugi::xml_node list, std::string_view name, Currency defaultValue) const
{
    return CurrencyOf(m_index.find(list, name), defaultValue);
}

bool TAbstractDAO::ReadBoolean(pugi::xml_node list, std::string_view name, bool defaultValue) const
{
    return BooleanOf(m_index.find(list, name), defaultValue);
}

TDate TAbstractDAO::ReadDate(pugi::xml_node list, std::string_view name, TDate defaultValue) const
{
    return DateOf(m_index.find(list, name), defaultValue);
}

std::string TAbstractDAO::ReadText(pugi::xml_node list, std::string_view name, const std::string& defaultValue) const
{
    return TextOf(m_index.find(list, name), defaultValue);
}

void TAbstractDAO::WriteString(pugi::xml_node list, std::string_view name, std::string_view value)
{
    pugi::xml_node child = GetChild(list, name, true);
    if (!child)
        return;
    pugi::xml_attribute attribute = child.attribute(kValueAttribute);
    if (!attribute)
        attribute = child.append_attribute(kValueAttribute);
    attribute.set_value(value.data(), value.size());
}

void TAbstractDAO::AppendString(pugi::xml_node element, const char* name, std::string_view value)
{
    element.append_child(name).append_attribute(kValueAttribute).set_value(value.data(), value.size());
}

void TAbstractDAO::WriteInteger(pugi::xml_node list, std::string_view name, int64_t value)
{
    WriteString(list, name, encodeInteger(value));
}

void TAbstractDAO::WriteCurrency(pugi::xml_node list, std::string_view name, Currency value)
{
    // Most values a document holds are amounts, so their text is made without a string.
    char text[Currency::MaxTextSize];
    WriteString(list, name, std::string_view(text, value.writeText(text, true)));
}

void TAbstractDAO::WriteBoolean(pugi::xml_node list, std::string_view name, bool value)
{
    WriteString(list, name, encodeBoolean(value));
}

void TAbstractDAO::WriteDate(pugi::xml_node list, std::string_view name, TDate value)
{
    // A date is written as its day serial (encodeDate).
    WriteCurrency(list, name, Currency::round4(value));
}

void TAbstractDAO::WriteText(pugi::xml_node list, std::string_view name, std::string_view value)
{
    pugi::xml_node child = GetChild(list, name, true);
    if (!child)
        return;
    // Text nodes are no keys of the look-up tables, so removing them needs no reset.
    for (pugi::xml_node node = child.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            child.remove_child(node);
        node = next;
    }
    if (!value.empty())
        child.append_child(pugi::node_pcdata).set_value(std::string(value).c_str());
}

void TAbstractDAO::RemoveChild(pugi::xml_node child)
{
    if (!child || !child.parent())
        return;
    m_index.reset();
    child.parent().remove_child(child);
}

void TAbstractDAO::RemoveChildren(pugi::xml_node element)
{
    if (!element)
        return;
    m_index.reset();
    element.remove_children();
}

} // namespace pl
