#pragma once

#include "Backend/VornAccountState.h"
#include "Engine/Http/Http.h"
#include "Settings/VornPlayerSettings.h"
#include "Support/Engine/Sandbox.h"
#include "Support/Game/FakeBackend.h"

#include <gmock/gmock.h>

// A game that has just started, without an account, and with the tests' backend configured.
class Backend : public testing::Test
{
protected:
    Backend()
    {
        Service.WriteProject(Sandbox.GetPath());
        Sandbox.UseAsProject();
        Restart();
    }

    ~Backend() override
    {
        Http::Flush(0);
        FVornPlayerSettings::Get().Token.clear();
        EXPECT_THAT(Sandbox.GetLog(),
                    testing::Not(testing::ContainsRegex("fake-(token|ticket|server-key)|FAKE-CODE|secret")));
    }

    static void Restart()
    {
        FVornPlayerSettings::Get().Load();
        FVornAccountState::Reset();
    }

    static void Settle() { Http::Flush(60); }

    // Account 1, whose token is stored but not checked yet.
    void StoreAccount()
    {
        const auto Model = Service.Model();
        FVornPlayerSettings::Get().Token = Model->IssueToken(Model->AddAccount("Jo"));
        FVornPlayerSettings::Get().Save();
    }

    // Makes the request and gives its one outcome as "+message" or "-message". A recovery code goes to LastCode.
    template <typename... TParameters, typename... TArgs>
    std::string Ask(void (*Request)(TParameters...), const TArgs&... Args)
    {
        std::string Outcomes;
        Request(Args..., [&](bool bSuccess, const std::string& Message, const std::string& Code = "") {
            Outcomes += (bSuccess ? "+" : "-") + Message;
            LastCode = Code;
        });
        Settle();
        return Outcomes;
    }

    FSandbox Sandbox;
    FFakeBackend Service;
    std::string LastCode;
};
