#include "core/model/editor_text.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(EditorText, LineBreaksChangeOnlyWhenTheTextWasEdited)
{
    const struct {
        const char* stored;
        const char* edited;
        const char* shown;
        const char* result;
    } cases[] = {
        // Untouched: the stored text stays byte for byte, whatever its line breaks.
        { "12 High St\r\nUnit 4", "12 High St\nUnit 4", "12 High St\nUnit 4", "12 High St\r\nUnit 4" },
        { "one\ntwo", "one\ntwo", "one\ntwo", "one\ntwo" },
        { "a\rb", "a\nb", "a\nb", "a\rb" },
        // Edited: lines joined with CR LF.
        { "12 High St", "12 High St\nUnit 4", "12 High St", "12 High St\r\nUnit 4" },
        { "", "x", "", "x" },
        { "a\r\n", "a\n\n", "a\n", "a\r\n\r\n" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToEditorText(c.stored), c.shown) << c.stored;
        EXPECT_EQ(FromEditorText(c.edited, c.stored), c.result) << c.stored;
    }
}

} // namespace
} // namespace pl
