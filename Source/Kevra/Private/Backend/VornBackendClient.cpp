/*
 * Sends a player's account requests to the backend: a server ticket, loadouts, a kept prestige
 * weapon and admin calls. Each request needs a client account; without one the callback is
 * answered on the spot, except in SelectLoadout, which has none. Where a reply is judged here,
 * status 200 alone is success. RequestTicket and LoadLoadoutsWhenChecked run their work inside
 * WhenChecked, so the account test happens there and not at the call.
 */
#include "Backend/VornAccountState.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Text.h"

#include <algorithm>

namespace
{
constexpr int32 MaxAdminRouteLength = 16;

// The route becomes part of a URL's path, so nothing but letters may be in it.
bool IsAdminRoute(std::string_view Route)
{
    // The range test comes first, so a byte of a multi-byte UTF-8 character is refused whatever
    // IsAlpha makes of it.
    const auto IsAsciiLetter = [](uint8 Byte) { return Byte < 0x80 && Str::IsAlpha(Byte); };
    // "ban" passes; "ban/x", "ban?x", an empty route and one of 17 letters do not.
    return !Route.empty() && Num(Route) <= MaxAdminRouteLength && std::ranges::all_of(Route, IsAsciiLetter);
}

void PostForOutcome(std::string_view Route, const FJson& Members, const char* SuccessText,
                    FVornBackend::FOnOutcome OnOutcome)
{
    // The lambda copies the pointer and not the text, so SuccessText has to outlive the reply. The
    // callers here pass string literals.
    FVornBackend::PostAsClient(Route, FVornBackend::MakeTokenBody(Members), [=](int32 Status, const FJson& Reply) {
        OnOutcome(Status == 200, Status == 200 ? SuccessText : FVornBackend::ErrorText(Status, Reply));
    });
}

// Without an account the local file is the only store, and the caller has written that.
void SaveToAccount(const FJson& Members, FVornBackend::FOnOutcome OnOutcome)
{
    if (FVornBackend::HasClientAccount())
        PostForOutcome("/api/client/loadouts/save", Members, "", std::move(OnOutcome));
    else
        OnOutcome(true, "");
}

// An empty string stands for no ticket, both after an error status and after a 200 whose "ticket"
// is not a string.
std::string ReadTicket(int32 Status, const FJson& Reply)
{
    const std::optional<std::string> Ticket = Status == 200 ? Reply["ticket"].AsString() : std::nullopt;
    if (!Ticket)
        Log::Info("[account] geen ticket (%s), speelt zonder account", FVornBackend::ErrorText(Status, Reply));
    return Ticket.value_or("");
}
} // namespace

void FVornBackend::RequestTicket(const std::string& ServerAddress, const std::string& PlayerName,
                                 std::function<void(const std::string&)> OnTicket)
{
    // Capturing by value copies the strings behind the reference parameters, so the lambda stays
    // valid after the caller's own strings are gone.
    FVornAccountState::WhenChecked([=] {
        if (!HasClientAccount())
            return OnTicket("");
        const FJson Body = MakeTokenBody(FJson::Object({{"address", ServerAddress}, {"name", PlayerName}}));
        PostAsClient("/api/client/ticket", Body,
                     [OnTicket](int32 Status, const FJson& Reply) { OnTicket(ReadTicket(Status, Reply)); });
    });
}

void FVornBackend::LoadLoadouts(FOnLoadouts OnLoadouts)
{
    if (!HasClientAccount())
        return OnLoadouts(false, {});

    PostAsClient("/api/client/loadouts", MakeTokenBody(), [OnLoadouts](int32 Status, const FJson& Reply) {
        FVornLoadoutSet Loadouts;
        // An error reply is not parsed. After a failed parse the set is passed on as ParseLoadouts
        // left it, so the receiver must look at the flag first.
        const bool bLoaded = Status == 200 && ParseLoadouts(Reply, Loadouts);
        if (!bLoaded)
            Log::Info("[class] klassen ophalen lukt niet (%s), offline-kopie", ErrorText(Status, Reply));
        OnLoadouts(bLoaded, Loadouts);
    });
}

void FVornBackend::LoadLoadoutsWhenChecked(FOnLoadouts OnLoadouts)
{
    FVornAccountState::WhenChecked([OnLoadouts] { LoadLoadouts(OnLoadouts); });
}

void FVornBackend::SaveLoadout(int32 CustomIndex, const FVornClassDef& Class, FOnOutcome OnOutcome)
{
    SaveToAccount(VornLoadouts::ClassToJson(Class).Set("slot", CustomIndex), std::move(OnOutcome));
}

// Uses the same route as SaveLoadout; the body holds "stock" with a class id where that one holds
// "slot" with an index.
void FVornBackend::SaveStockSecondary(int32 StockSlot, const FName& Secondary, FOnOutcome OnOutcome)
{
    SaveToAccount(
        FJson::Object({{"stock", VornLoadouts::SlotToClassId(StockSlot)}, {"secondary", Secondary.ToString()}}),
        std::move(OnOutcome));
}

void FVornBackend::SelectLoadout(int32 Slot)
{
    if (!HasClientAccount())
        return;
    PostForOutcome("/api/client/loadouts/select", FJson::Object({{"selected", VornLoadouts::SlotToClassId(Slot)}}), "",
                   [](bool bSaved, const std::string& Error) {
                       if (!bSaved)
                           Log::Info("[class] keuze bewaren lukt niet (%s)", Error);
                   });
}

void FVornBackend::KeepPrestigeWeapon(const FName& Weapon, FOnOutcome OnOutcome)
{
    // Unlike SaveToAccount, which reports success without an account, this is a failure.
    if (!HasClientAccount())
        return OnOutcome(false, "No account");
    PostForOutcome("/api/client/prestige/keep", FJson::Object({{"weapon", Weapon.ToString()}}), "Weapon kept",
                   std::move(OnOutcome));
}

void FVornBackend::ClientAdmin(std::string_view Route, std::string_view JsonBody, FVornBackendCompletion OnComplete)
{
    const FJson Members = FJson::Parse(JsonBody);
    // Status 0 marks a request that was turned down here and never sent. Members must be an object
    // because MakeTokenBody takes it as the body's members.
    if (!IsAdminRoute(Route) || !HasClientAccount() || !Members.IsObject())
        return OnComplete(0, {});
    PostAsClient(Printf("/api/client/admin/%s", Route), MakeTokenBody(Members), std::move(OnComplete));
}
