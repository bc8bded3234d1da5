#include "core/store/layout_free_loader.h"

#include "core/store/xml_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pl {

namespace {

// The characters the parser skips as whitespace.
bool isXmlSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// The end of the whitespace run that starts at p. Indentation is mostly spaces,
// taken eight at a time.
const char* skipSpace(const char* p, const char* end)
{
    constexpr uint64_t eightSpaces = 0x2020202020202020;
    for (;;) {
        uint64_t word = 0;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), word == eightSpaces))
            p += 8;
        if (p == end || !isXmlSpace(*p))
            return p;
        ++p;
    }
}

// The first '>' or quote in [p, end), or end. Most of a file is tags, so this is
// the filter's inner loop: sixteen bytes a round where SSE2 is there, else a table
// look-up per byte, four bytes a round.
const char* findTagStop(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i close = _mm_set1_epi8('>');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i apostrophe = _mm_set1_epi8('\'');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, close), _mm_cmpeq_epi8(bytes, quote)),
            _mm_cmpeq_epi8(bytes, apostrophe));
        if (const int found = _mm_movemask_epi8(stops))
            return p + __builtin_ctz(static_cast<unsigned>(found));
    }
#endif
    static constexpr auto stops = [] {
        std::array<bool, 256> table {};
        table['>'] = table['"'] = table['\''] = true;
        return table;
    }();
    const auto stop = [](char ch) { return stops[static_cast<unsigned char>(ch)]; };
    for (; end - p >= 4; p += 4) {
        if (stop(p[0]))
            return p;
        if (stop(p[1]))
            return p + 1;
        if (stop(p[2]))
            return p + 2;
        if (stop(p[3]))
            return p + 3;
    }
    while (p < end && !stop(*p))
        ++p;
    return p;
}

enum class TMarkupEnd { Found, NeedMore, Unknown };

// Where the piece of markup that starts at p (with '<') ends, searched for the way
// the parser reads it: a comment at "-->", a CDATA section at "]]>", a processing
// instruction at "?>", a tag at the first '>' outside a quoted attribute value.
TMarkupEnd findMarkupEnd(const char* p, const char* end, const char*& after)
{
    const std::string_view text(p, static_cast<size_t>(end - p));
    const auto closedBy = [&](std::string_view opener, std::string_view closer) {
        const size_t at = text.find(closer, opener.size());
        if (at == std::string_view::npos)
            return TMarkupEnd::NeedMore;
        after = p + at + closer.size();
        return TMarkupEnd::Found;
    };
    constexpr std::string_view comment = "<!--";
    constexpr std::string_view cdata = "<![CDATA[";
    if (text.size() < 2)
        return TMarkupEnd::NeedMore;
    if (text[1] == '?')
        return closedBy("<?", "?>");
    if (text[1] == '!') {
        if (text.starts_with(comment))
            return closedBy(comment, "-->");
        if (text.starts_with(cdata))
            return closedBy(cdata, "]]>");
        // Too short yet to tell a comment or CDATA section from a document type.
        if (comment.starts_with(text) || cdata.starts_with(text))
            return TMarkupEnd::NeedMore;
        return TMarkupEnd::Unknown;
    }
    for (const char* q = findTagStop(p + 1, end); q < end; q = findTagStop(q + 1, end)) {
        if (*q == '>') {
            after = q + 1;
            return TMarkupEnd::Found;
        }
        // A quoted attribute value may hold '>'.
        q = static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
        if (!q)
            return TMarkupEnd::NeedMore;
    }
    return TMarkupEnd::NeedMore;
}

// Copies a file's bytes, offered piece by piece, leaving out the layout whitespace.
// With a second output, each child element of the root whose name is not kept
// whole goes there in full (start tag to end tag), while the main output gets only
// its start and end tags.
class TLayoutFilter {
public:
    explicit TLayoutFilter(char* out, char* heldOut = nullptr, const std::vector<std::string>* keepWhole = nullptr)
        : m_out(out)
        , m_heldOut(heldOut)
        , m_keepWhole(keepWhole)
    {
    }

    // Filters data[0, size) to the output and returns how many bytes it used. What
    // it leaves (an unfinished piece of markup, or whitespace after markup whose
    // follower is not known yet) is to be offered again with more bytes behind it;
    // with last set (the file ends with data) everything is used.
    size_t filter(const char* data, size_t size, bool last);
    size_t written() const { return m_written; }
    // How deeply the elements met so far nest; not known once the filter copies
    // verbatim.
    int maxDepth() const { return m_maxDepth; }
    bool verbatim() const { return m_verbatim; }
    // The elements met at the top level (the root is one).
    int topLevelElements() const { return m_topLevel; }
    // The held elements' text: its length, the span of each held element, and for
    // each child element of the root in order whether it was held.
    size_t heldWritten() const { return m_heldWritten; }
    const std::vector<std::pair<size_t, size_t>>& heldSpans() const { return m_heldSpans; }
    const std::vector<bool>& rootChildrenHeld() const { return m_rootChildHeld; }

private:
    // Copies to the output that takes the current text: the held one inside a held
    // element.
    void copy(const char* from, const char* to)
    {
        if (m_holding) {
            copyHeld(from, to);
            return;
        }
        std::memcpy(m_out + m_written, from, static_cast<size_t>(to - from));
        m_written += static_cast<size_t>(to - from);
    }
    void copyHeld(const char* from, const char* to)
    {
        std::memcpy(m_heldOut + m_heldWritten, from, static_cast<size_t>(to - from));
        m_heldWritten += static_cast<size_t>(to - from);
    }
    // Whether the root child whose start tag begins at tag is to be held.
    bool holds(const char* tag, const char* after) const;
    // Routes the markup [p, after), just found, between the outputs; kept is where
    // the text not copied yet starts.
    void route(const char* p, const char* after, const char*& kept);

    char* m_out;
    size_t m_written = 0;
    char* m_heldOut;
    const std::vector<std::string>* m_keepWhole;
    size_t m_heldWritten = 0;
    bool m_holding = false;
    size_t m_heldStart = 0;
    std::vector<std::pair<size_t, size_t>> m_heldSpans;
    std::vector<bool> m_rootChildHeld;
    int m_topLevel = 0;
    // The last bytes copied closed a piece of markup.
    bool m_afterMarkup = false;
    // Markup this filter does not know was met: the rest is copied as it is.
    bool m_verbatim = false;
    int m_depth = 0;
    int m_maxDepth = 0;
};

size_t TLayoutFilter::filter(const char* data, size_t size, bool last)
{
    const char* p = data;
    const char* const end = data + size;
    // Everything from `kept` to p is copied, up to the layout that is left out.
    const char* kept = p;
    while (p < end && !m_verbatim) {
        if (m_afterMarkup && isXmlSpace(*p)) {
            const char* q = skipSpace(p, end);
            if (q == end && !last)
                break;
            // Whitespace before the next markup is layout; before text it belongs
            // to the text.
            if (q < end && *q == '<') {
                copy(kept, p);
                kept = q;
            }
            p = q;
            m_afterMarkup = false;
            continue;
        }
        if (*p != '<') {
            const auto* markup = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
            p = markup ? markup : end;
            m_afterMarkup = false;
            continue;
        }
        const char* after = nullptr;
        switch (findMarkupEnd(p, end, after)) {
        case TMarkupEnd::Found:
            if (m_heldOut)
                route(p, after, kept);
            // Elements open with "<name", close with "</name>", or do both with "/>".
            if (p[1] == '/') {
                --m_depth;
            } else if (p[1] != '?' && p[1] != '!' && after[-2] != '/') {
                m_maxDepth = std::max(m_maxDepth, ++m_depth);
            } else if (p[1] != '?' && p[1] != '!') {
                m_maxDepth = std::max(m_maxDepth, m_depth + 1);
            }
            p = after;
            m_afterMarkup = true;
            break;
        case TMarkupEnd::NeedMore:
            if (!last) {
                copy(kept, p);
                return static_cast<size_t>(p - data);
            }
            // Unfinished at the end of the file: the parser reports it.
            m_verbatim = true;
            break;
        case TMarkupEnd::Unknown:
            m_verbatim = true;
            break;
        }
    }
    if (m_verbatim)
        p = end;
    copy(kept, p);
    return static_cast<size_t>(p - data);
}

bool TLayoutFilter::holds(const char* tag, const char* after) const
{
    const char* end = tag + 1;
    while (end < after && !isXmlSpace(*end) && *end != '/' && *end != '>')
        ++end;
    const std::string_view name(tag + 1, static_cast<size_t>(end - tag - 1));
    return std::none_of(
        m_keepWhole->begin(), m_keepWhole->end(), [&](const std::string& kept) { return kept == name; });
}

void TLayoutFilter::route(const char* p, const char* after, const char*& kept)
{
    const bool opens = p[1] != '/' && p[1] != '?' && p[1] != '!';
    if (opens && m_depth == 0)
        ++m_topLevel;
    if (opens && m_depth == 1) {
        const bool hold = after[-2] != '/' && holds(p, after);
        m_rootChildHeld.push_back(hold);
        if (hold) {
            // The start tag goes to both outputs.
            copy(kept, after);
            m_heldStart = m_heldWritten;
            copyHeld(p, after);
            kept = after;
            m_holding = true;
        }
    } else if (p[1] == '/' && m_depth == 2 && m_holding) {
        // The end tag closes the held element; the main output gets it too.
        copy(kept, after);
        m_heldSpans.emplace_back(m_heldStart, m_heldWritten - m_heldStart);
        m_holding = false;
        copy(p, after);
        kept = after;
    }
}

// Whether the first bytes of a file rule out an encoding in which markup and
// whitespace are the ASCII bytes (UTF-16 and UTF-32 have zero bytes or a byte-order
// mark of FE FF / FF FE).
bool asciiCompatible(const char* data, size_t size)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    for (size_t i = 0; i < size && i < 4; ++i) {
        if (byte(i) == 0)
            return false;
    }
    return !(size >= 2 && ((byte(0) == 0xFE && byte(1) == 0xFF) || (byte(0) == 0xFF && byte(1) == 0xFE)));
}

class TFileDescriptor {
public:
    explicit TFileDescriptor(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~TFileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The filtered content of the file, in a buffer from pugixml's allocator (owned by
// the caller, free it with pugixml's deallocation function), and its length; nullptr
// when the file cannot be read this way. With held given, the root children it does
// not keep whole go to its text instead (see TLayoutFilter), and the filter is
// handed back for their spans.
char* readWithoutLayout(const std::string& path, size_t& length, int& depth, bool& depthKnown, THeldElements* held,
    std::unique_ptr<TLayoutFilter>& filterOut)
{
    const TFileDescriptor file(path);
    struct stat st { };
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0)
        return nullptr;
    // The filtered text is never longer than the file. Only the pages it fills are
    // touched, so the memory in use is that of the filtered text.
    const size_t capacity = static_cast<size_t>(st.st_size);
    char* out = static_cast<char*>(pugi::get_memory_allocation_function()(capacity));
    if (!out)
        return nullptr;
    const auto give_up = [&]() -> char* {
        pugi::get_memory_deallocation_function()(out);
        return nullptr;
    };
    if (held) {
        held->Text.reset(static_cast<char*>(std::malloc(capacity)));
        if (!held->Text)
            return give_up();
    }

    filterOut
        = std::make_unique<TLayoutFilter>(out, held ? held->Text.get() : nullptr, held ? &held->KeepWhole : nullptr);
    TLayoutFilter& filter = *filterOut;
    // A quarter of a megabyte a read: a larger chunk only adds to the memory a load
    // holds at its peak.
    std::vector<char> chunk(1 << 18);
    size_t pending = 0;
    size_t total = 0;
    for (;;) {
        // A piece of markup longer than the chunk makes room for itself.
        if (pending == chunk.size())
            chunk.resize(chunk.size() * 2);
        const ssize_t n = ::read(file.get(), chunk.data() + pending, chunk.size() - pending);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return give_up();
        total += static_cast<size_t>(n);
        if (total > capacity)
            return give_up();
        if (total > 0 && total == static_cast<size_t>(n) && !asciiCompatible(chunk.data(), total))
            return give_up();
        const bool last = n == 0;
        const size_t available = pending + static_cast<size_t>(n);
        const size_t used = filter.filter(chunk.data(), available, last);
        pending = available - used;
        std::memmove(chunk.data(), chunk.data() + used, pending);
        if (last)
            break;
    }
    length = filter.written();
    depth = filter.maxDepth();
    depthKnown = !filter.verbatim();
    if (length == 0)
        return give_up();
    return out;
}

// Whether text (the start of a held element's text) begins with the element's name.
bool startsWithName(const char* text, size_t length, const char* name)
{
    const size_t size = std::strlen(name);
    return length > size + 1 && text[0] == '<' && std::memcmp(text + 1, name, size) == 0;
}

// Pairs each held span with the childless element the document has for it, and
// checks that each span parses on its own. False when anything does not line up, so
// the file is read whole.
bool pairHeldElements(const pugi::xml_document& doc, const TLayoutFilter& filter, THeldElements& held)
{
    const auto& spans = filter.heldSpans();
    const auto& flags = filter.rootChildrenHeld();
    held.Length = filter.heldWritten();
    held.Elements.clear();
    size_t child = 0;
    for (pugi::xml_node node = doc.document_element().first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        if (child == flags.size())
            return false;
        if (flags[child++]) {
            const size_t index = held.Elements.size();
            if (index == spans.size() || node.first_child()
                || !startsWithName(held.Text.get() + spans[index].first, spans[index].second, node.name()))
                return false;
            held.Elements.push_back({ node.internal_object(), spans[index] });
        }
    }
    if (child != flags.size() || held.Elements.size() != spans.size())
        return false;
    // Each held element must read as it would inside the whole document; the text is
    // left as it is for reading again when the element is needed.
    pugi::xml_document scratch;
    for (const auto& [node, span] : held.Elements) {
        const char* text = held.Text.get() + span.first;
        if (!scratch.load_buffer(text, span.second, pugi::parse_default, pugi::encoding_utf8)
            || std::strcmp(scratch.document_element().name(), pugi::xml_node(node).name()) != 0)
            return false;
    }
    return true;
}

} // namespace

bool loadWithoutLayout(
    pugi::xml_document& doc, const std::string& path, int depthLimit, int& depth, THeldElements* held)
{
    size_t length = 0;
    bool depthKnown = false;
    std::unique_ptr<TLayoutFilter> filter;
    char* text = readWithoutLayout(path, length, depth, depthKnown, held, filter);
    if (!text)
        return false;
    // Elements are only held out of a document whose markup the filter read
    // throughout, under a single root.
    const bool holding = held != nullptr;
    if (holding && (!depthKnown || filter->topLevelElements() != 1)) {
        pugi::get_memory_deallocation_function()(text);
        return false;
    }
    // Another declared encoding, or text that is no valid UTF-8, is the caller's to
    // convert or report. Checked on the filtered text: the layout is ASCII anyway.
    std::string encodingName;
    if (declaredEncoding(std::string_view(text, std::min<size_t>(length, 256)), encodingName) != TXmlEncoding::Utf8
        || findInvalidText(text, length) != std::string::npos
        || (holding && findInvalidText(held->Text.get(), filter->heldWritten()) != std::string::npos)) {
        pugi::get_memory_deallocation_function()(text);
        return false;
    }
    // The document owns the text from here on, whatever the outcome.
    if (!doc.load_buffer_inplace_own(text, length, pugi::parse_default, pugi::encoding_auto))
        return false;
    if (holding && !pairHeldElements(doc, *filter, *held))
        return false;
    depth = depthKnown ? std::min(depth, depthLimit + 1) : elementDepth(doc, depthLimit);
    return true;
}

int elementDepth(const pugi::xml_document& doc, int limit)
{
    int deepest = 0;
    int depth = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            deepest = std::max(deepest, depth + 1);
            if (deepest > limit)
                return limit + 1;
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return deepest;
}

} // namespace pl
