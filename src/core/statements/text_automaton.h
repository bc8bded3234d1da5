#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// A set of texts found in one pass over a longer text: the texts are compiled once into
// a keyword automaton (moves, failure and output links over bytes), so finding which of
// them a text contains costs one step per byte of the text, however many texts there
// are. Texts are compared byte for byte; fold both sides beforehand to ignore case.
class TTextAutomaton {
public:
    // Compiles texts; text k is reported as k. An empty text is never reported (an empty
    // text means "no condition" to the caller). A text given twice is reported under each
    // of its indexes.
    explicit TTextAutomaton(const std::vector<std::string>& texts = {});

    // The number of texts compiled in, empty ones included.
    size_t Size() const { return m_textCount; }

    // Sets found[k] to 1 for every text k that text contains and leaves the other
    // entries alone; found must hold Size() entries. Appends each k it changed from 0 to
    // 1 to changed, so the caller can clear just those.
    void FindIn(std::string_view text, std::vector<uint8_t>& found, std::vector<uint32_t>& changed) const;

private:
    int32_t move(int32_t state, unsigned char byte) const
    {
        return m_moves[static_cast<size_t>(state) * m_classCount + m_classOf[byte]];
    }

    // Bytes that appear in no text share class 0; each other byte has a class of its own,
    // so a state's row of moves is as wide as the texts' alphabet, not 256.
    std::array<uint16_t, 256> m_classOf {};
    size_t m_classCount = 1;
    // m_moves[state * m_classCount + class]: the state after reading a byte of the
    // class, complete once compiled (failures are folded in).
    std::vector<int32_t> m_moves;
    // Per state: the first text ending there (-1 for none), and the nearest state along
    // the failure links that has a text ending there (-1 for none).
    std::vector<int32_t> m_firstOutput;
    std::vector<int32_t> m_outputLink;
    // The texts ending at a state, as a list: text index and the next entry (-1 ends).
    std::vector<std::pair<uint32_t, int32_t>> m_outputs;
    size_t m_textCount = 0;
};

} // namespace pl
