#include "core/manage/web_lookup.h"
#include "core/model/address.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(WebLookup, OnlyHttpAndHttpsAddressesAreOpened)
{
    const std::pair<const char*, bool> cases[] = {
        { "https://maps.example/?q=", true },
        { "HTTP://maps.example/search/", true },
        { "file:///etc/passwd?", false },
        { "javascript:alert(1)//", false },
        { "ftp://maps.example/", false },
        { "mailto:x@example.com?", false },
        { "https://", false },
        { "https:///path", false },
        { "https://maps.example/ q=", false },
        { "https://maps.example/\nq=", false },
        { "maps.example/?q=", false },
    };
    for (const auto& [url, web] : cases)
        EXPECT_EQ(IsWebAddress(url), web) << url;
}

TEST(WebLookup, AddressesAreEncodedAfterThePrefix)
{
    TAddress address;
    address.SetStreet("1 Main St");
    address.SetCity("Perth");
    address.SetPostalCode("1234");
    const std::string fallback = "https://fallback.example/?q=";

    EXPECT_EQ(StatsLookupAddress(address, "https://stats.example/", fallback), "https://stats.example/%31%32%33%34");
    EXPECT_EQ(MapLookupAddress(address, "", fallback),
        "https://fallback.example/?q=%31%20%4D%61%69%6E%20%53%74%20%50%65%72%74%68%20%31%32%33%34");
    EXPECT_EQ(MapLookupAddress(address, "file:///tmp/", fallback), std::nullopt);
    address.SetCity("Perth&x=1 #frag");
    address.SetPostalCode("");
    EXPECT_EQ(StatsLookupAddress(address, "http://s.example/?p=", fallback),
        "http://s.example/?p=%50%65%72%74%68%26%78%3D%31%20%23%66%72%61%67");
}

} // namespace
} // namespace pl
