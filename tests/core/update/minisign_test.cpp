// Signatures in the minisign tool's format: the fixtures are signed by the tool itself
// (default prehashed and legacy plain forms); the variants are made from them.
#include "core/update/minisign.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "update_test_support.h"

namespace pl::test {
namespace {

using ::testing::HasSubstr;

// PL_FIXTURES_DIR is a string literal joined at compile time with the subfolder.
const std::string kFixtures = PL_FIXTURES_DIR "/update/";

std::string fixture(const char* name)
{
    return readFile(kFixtures + name);
}

TMinisignKey testKey()
{
    // EXPECT rather than ASSERT, since this helper returns a value. On failure, a default key is
    // returned so later checks fail instead of crashing.
    const auto key = ParseMinisignKey(fixture("test.pub"));
    EXPECT_TRUE(key) << key.error();
    return key ? key.value() : TMinisignKey();
}

// The lines of a signature file.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::string line;
    // Splits only on '\n'; a '\r' stays in its line, and text after the last newline is dropped.
    for (char ch : text) {
        if (ch == '\n') {
            result.push_back(line);
            line.clear();
        } else {
            line += ch;
        }
    }
    return result;
}

std::string joined(const std::vector<std::string>& parts, const char* end = "\n")
{
    std::string text;
    // The end marker follows every part, the last included, so joined(lines(x)) restores a file
    // that ends in a newline.
    for (const std::string& part : parts)
        text += part + end;
    return text;
}

TEST(Minisign, TheToolsSignaturesVerifyInBothForms)
{
    const TMinisignKey key = testKey();
    const std::string data = fixture("signed.txt");
    for (const char* signature : { "signed.txt.minisig", "signed.txt.legacy.minisig" }) {
        const auto verified = VerifyMinisign(key, fixture(signature), data);
        ASSERT_TRUE(verified) << signature << ": " << verified.error();
        EXPECT_EQ(verified.value(), "tables=05/03/2007");
    }
    // The two fixtures differ only in the Prehashed flag the parser reads, and both verify with
    // the same key.
    EXPECT_TRUE(ParseMinisignSignature(fixture("signed.txt.minisig")).value().Prehashed);
    EXPECT_FALSE(ParseMinisignSignature(fixture("signed.txt.legacy.minisig")).value().Prehashed);
    // The key line alone reads as the whole public key file does.
    const auto line = ParseMinisignKey("  " + lines(fixture("test.pub"))[1] + "\r\n");
    ASSERT_TRUE(line);
    EXPECT_EQ(line.value().PublicKey, key.PublicKey);
    // CRLF line ends in the signature file change nothing.
    EXPECT_TRUE(VerifyMinisign(key, joined(lines(fixture("signed.txt.minisig")), "\r\n"), data));
}

TEST(Minisign, EveryAlterationIsRefusedWithItsReason)
{
    const TMinisignKey key = testKey();
    const std::string data = fixture("signed.txt");
    const std::vector<std::string> good = lines(fixture("signed.txt.minisig"));
    std::string flipped = data;
    // Flips the lowest bit of one byte, the smallest change to the signed data.
    flipped[10] ^= 1;
    std::vector<std::string> comment = good;
    comment[2] = "trusted comment: tables=05/03/2099";
    std::vector<std::string> global = good;
    // Swapping between 'A' and 'B' always changes the character, whatever it was.
    global[3][5] = global[3][5] == 'A' ? 'B' : 'A';
    std::vector<std::string> signature = good;
    signature[1][20] = signature[1][20] == 'A' ? 'B' : 'A';
    // Keeps only the first three lines, so the global signature line is missing.
    std::vector<std::string> truncated(good.begin(), good.begin() + 3);
    std::vector<std::string> algorithm = good;
    algorithm[1][2] = 'X'; // neither "Ed" nor "ED"
    const auto other = ParseMinisignKey(fixture("other.pub"));
    ASSERT_TRUE(other);
    TMinisignKey sameNumber = other.value();
    // With the same key number, the number check passes, and the refusal must come from the
    // signature check itself.
    sameNumber.KeyNumber = key.KeyNumber;

    const struct {
        const char* what;
        TMinisignKey key;
        std::string signature;
        std::string data;
        const char* reason;
    } cases[] = {
        { "tampered file", key, joined(good), flipped, "does not match the file" },
        { "truncated file", key, joined(good), data.substr(0, data.size() - 1), "does not match the file" },
        { "changed trusted comment", key, joined(comment), data, "trusted comment does not match" },
        { "changed global signature", key, joined(global), data, "trusted comment does not match" },
        { "changed signature", key, joined(signature), data, "does not match the file" },
        { "another key", other.value(), joined(good), data, "another key" },
        { "another key, same number", sameNumber, joined(good), data, "does not match the file" },
        { "truncated signature file", key, joined(truncated), data, "not in minisign's format" },
        { "unknown algorithm", key, joined(algorithm), data, "not an Ed25519 signature" },
        { "empty signature file", key, "", data, "not in minisign's format" },
        { "an HTML error page", key, "<html><body>404 Not Found</body></html>\n", data, "not in minisign's format" },
    };
    // Each case must fail with the reason that matches its change, not just any failure.
    for (const auto& c : cases) {
        const auto verified = VerifyMinisign(c.key, c.signature, c.data);
        ASSERT_FALSE(verified) << c.what;
        EXPECT_THAT(verified.error(), HasSubstr(c.reason)) << c.what;
    }
}

TEST(Minisign, BadKeysAreRefused)
{
    for (const std::string& text : { std::string(), std::string("not base64!"),
             lines(fixture("signed.txt.minisig"))[1], // a signature, not a key
             std::string("RWQHmtnln71vs+7Rpwaiu+xJcy4OcPDhoyerKTrmLtpiyz9moQfo2RS6AA") })
        EXPECT_FALSE(ParseMinisignKey(text)) << text;
}

TEST(Minisign, SignaturesOfTheTestSignerVerify)
{
    // Signs in memory, so both forms are checked without fixture files.
    const TestSigner signer;
    const auto key = ParseMinisignKey(signer.PublicKeyLine());
    ASSERT_TRUE(key);
    for (const bool prehashed : { true, false }) {
        const auto verified = VerifyMinisign(key.value(), signer.Sign("bytes", "a=01/01/2007", prehashed), "bytes");
        ASSERT_TRUE(verified) << verified.error();
        EXPECT_EQ(verified.value(), "a=01/01/2007");
    }
}

} // namespace
} // namespace pl::test
