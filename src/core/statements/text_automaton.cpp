/*
 * Compiles a set of byte strings into a keyword automaton held in flat tables, and reports which
 * of them occur in a text. The constructor first gives each byte used by the texts a class. It
 * then builds a trie in m_moves and keeps the texts ending at each state as linked lists in
 * m_outputs. Finally, breadth first, it fills every missing move from the failure links and sets
 * the output links. After that the object is only read: FindIn makes one move per byte and follows
 * output links to report every text that ends at that position.
 */
#include "core/statements/text_automaton.h"

#include <deque>

namespace pl {

TTextAutomaton::TTextAutomaton(const std::vector<std::string>& texts)
    : m_textCount(texts.size())
{
    // Classes are numbered from 1 in the order the bytes are first seen, and class 0 stays for all
    // other bytes. For example, texts "ab" and "ba" give 'a' class 1 and 'b' class 2, so
    // m_classCount is 3.
    for (const std::string& text : texts)
        for (const char c : text) {
            uint16_t& cls = m_classOf[static_cast<unsigned char>(c)];
            if (cls == 0)
                cls = static_cast<uint16_t>(m_classCount++);
        }
    // The trie of the texts, with -1 for a move not yet known.
    const auto addState = [this] {
        // Each state appends a full row, so the row of state s starts at s * m_classCount.
        m_moves.insert(m_moves.end(), m_classCount, -1);
        m_firstOutput.push_back(-1);
        m_outputLink.push_back(-1);
        return static_cast<int32_t>(m_firstOutput.size() - 1);
    };
    // State 0 is the root, the empty prefix.
    addState();
    for (size_t k = 0; k < texts.size(); ++k) {
        // An empty text gets no output entry, so it is never reported, though it still counts in
        // m_textCount.
        if (texts[k].empty())
            continue;
        int32_t state = 0;
        for (const char c : texts[k]) {
            const size_t at = static_cast<size_t>(state) * m_classCount + m_classOf[static_cast<unsigned char>(c)];
            if (m_moves[at] < 0) {
                const int32_t added = addState();
                m_moves[at] = added; // addState may move m_moves, so the index is kept, not a reference
            }
            state = m_moves[at];
        }
        // k is put at the front of its state's list, so a text given twice keeps both indexes
        // there.
        m_outputs.emplace_back(static_cast<uint32_t>(k), m_firstOutput[static_cast<size_t>(state)]);
        m_firstOutput[static_cast<size_t>(state)] = static_cast<int32_t>(m_outputs.size() - 1);
    }
    // Breadth first, each state's failure is the longest proper suffix of its prefix that
    // is a state; its missing moves are its failure's moves.
    std::vector<int32_t> failure(m_firstOutput.size(), 0);
    std::deque<int32_t> queue;
    // At the root, a missing move loops back to the root, and every depth-one state fails to the
    // root.
    for (size_t cls = 0; cls < m_classCount; ++cls) {
        int32_t& next = m_moves[cls];
        if (next < 0) {
            next = 0;
        } else {
            failure[static_cast<size_t>(next)] = 0;
            queue.push_back(next);
        }
    }
    while (!queue.empty()) {
        const int32_t state = queue.front();
        queue.pop_front();
        const auto row = static_cast<size_t>(state) * m_classCount;
        const int32_t fail = failure[static_cast<size_t>(state)];
        // The failure is shallower, so breadth-first order has already finished it. The root never
        // has outputs, which leaves depth-one states with -1.
        m_outputLink[static_cast<size_t>(state)]
            = m_firstOutput[static_cast<size_t>(fail)] >= 0 ? fail : m_outputLink[static_cast<size_t>(fail)];
        for (size_t cls = 0; cls < m_classCount; ++cls) {
            // The failure's row is already complete, so fallback is a final state. It is both the
            // filler for a missing move and the failure of an existing child.
            const int32_t fallback = m_moves[static_cast<size_t>(fail) * m_classCount + cls];
            int32_t& next = m_moves[row + cls];
            if (next < 0) {
                next = fallback;
            } else {
                failure[static_cast<size_t>(next)] = fallback;
                queue.push_back(next);
            }
        }
    }
}

void TTextAutomaton::FindIn(std::string_view text, std::vector<uint8_t>& found, std::vector<uint32_t>& changed) const
{
    int32_t state = 0;
    for (const char c : text) {
        state = move(state, static_cast<unsigned char>(c));
        // Starts at the state itself when a text ends there, otherwise at its output link.
        // Following the links then visits every state whose text is a suffix of the bytes read so
        // far.
        for (int32_t at
             = m_firstOutput[static_cast<size_t>(state)] >= 0 ? state : m_outputLink[static_cast<size_t>(state)];
             at >= 0; at = m_outputLink[static_cast<size_t>(at)]) {
            for (int32_t out = m_firstOutput[static_cast<size_t>(at)]; out >= 0;
                 out = m_outputs[static_cast<size_t>(out)].second) {
                const uint32_t index = m_outputs[static_cast<size_t>(out)].first;
                // Entries already set, whether before this call or earlier in it, are not appended
                // again, so changed holds no duplicates.
                if (!found[index]) {
                    found[index] = 1;
                    changed.push_back(index);
                }
            }
        }
    }
}

} // namespace pl
