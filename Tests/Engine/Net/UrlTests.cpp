#include "Engine/Net/Url.h"

#include <gtest/gtest.h>

TEST(Url, NamesALevelOrAServer)
{
    const struct
    {
        const char *Text, *Host;
        int32 Port;
        const char *Map, *Options;
    } Cases[] = {
        {"/Game/Maps/A?listen?B=1", "", 28960, "/Game/Maps/A", "?listen?B=1"},
        {"example.org", "example.org", 28960, "", ""},
        {"10.0.0.1:7777?Password=a:b/c", "10.0.0.1", 7777, "", "?Password=a:b/c"},
        {"?B=1", "", 28960, "", "?B=1"},
    };
    for (const auto& Case : Cases)
    {
        const FURL Url = FURL::Parse(Case.Text).value();
        EXPECT_EQ(std::tie(Url.Host, Url.Port, Url.Map, Url.Options),
                  std::tie(Case.Host, Case.Port, Case.Map, Case.Options));
    }
    for (const char* Text : {":7777", "host:", "host:0", "host:65536", "host:12ab", "host:-1", "a b", "Game/Maps/A"})
        EXPECT_FALSE(FURL::Parse(Text)) << Text;
}
