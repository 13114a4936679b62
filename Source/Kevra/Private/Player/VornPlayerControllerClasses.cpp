/*
 * Picks, edits and stores the player's classes on the client. A change goes into the local fields
 * first, because the file is written from those, and is then sent on to the server and the
 * backend. A backend save answers later through OnLoadoutSaved, which has the server reload the
 * classes or shows the failure in chat. Slots count the stock classes first, with the custom ones
 * after them.
 */
#include "Armory/VornClassEditing.h"
#include "Backend/VornBackend.h"
#include "Game/VornPlayerController.h"
#include "Game/VornPlayerState.h"

// A change to the player's classes goes to three places: the local file, the server and his account.

namespace
{
void ShowSaveFailure(AVornPlayerController& Player, const std::string& Message)
{
    Player.ClientChat_Implementation("* " + Message, EVornChatKind::Server);
}

// A failure undoes nothing: the change still holds for this match.
void StoreLocally(AVornPlayerController& Player)
{
    if (!Player.SaveLocalLoadouts())
        ShowSaveFailure(Player, "Your classes could not be saved on this computer");
}

// Holds the controller weakly, since the answer may come after he has left.
FVornBackend::FOnOutcome OnLoadoutSaved(TWeakObjectPtr<AVornPlayerController> Player)
{
    return [Player](bool bOk, const std::string& Message) {
        if (Player)
            bOk ? Player->ServerReloadLoadouts() : ShowSaveFailure(*Player, Message);
    };
}
} // namespace

void AVornPlayerController::LoadLocalLoadouts()
{
    VornLoadouts::LoadLocalFile(LocalClasses, SelectedClass, StockKnifeSlots);
}

bool AVornPlayerController::SaveLocalLoadouts()
{
    return VornLoadouts::SaveLocalFile(LocalClasses, SelectedClass, StockKnifeSlots);
}

FVornClassProgress AVornPlayerController::GetClassProgress() const
{
    const AVornPlayerState* Player = GetVornPlayerState();
    if (!Player)
        return {};
    return {Player->GetLevel(), Player->GetPrestige(), Player->GetRankIndex(), Player->KeptWeapons};
}

std::vector<FVornClassEntry> AVornPlayerController::GetLocalClasses() const
{
    return VornLoadouts::ListClasses(LocalClasses, GetClassProgress());
}

void AVornPlayerController::SelectClassSlot(int32 Slot)
{
    // Entry points into this list, so the list must outlive it.
    const std::vector<FVornClassEntry> Classes = GetLocalClasses();
    const FVornClassEntry* Entry = VornLoadouts::FindClass(Classes, Slot);
    if (!Entry || Entry->bLocked)
        return ClientNotice_Implementation("Your rank is too low");

    SelectedClass = Slot;
    StoreLocally(*this);
    FVornBackend::SelectLoadout(Slot);
    ServerSelectClass(Slot);
}

void AVornPlayerController::SelectKnife()
{
    // With 5 stock slots, say, slot 7 gives custom index 2, while slot 3 gives -2 and counts as
    // stock.
    const int32 CustomIndex = SelectedClass - VornLoadouts::StockSlotCount;
    const bool bCustom = IsValidIndex(LocalClasses, CustomIndex);
    const bool bStock = SelectedClass >= 0 && CustomIndex < 0;
    if (bCustom)
        LocalClasses[CustomIndex].Secondary = "knife";
    else if (bStock && !Contains(StockKnifeSlots, SelectedClass))
        StockKnifeSlots.push_back(SelectedClass);

    StoreLocally(*this);
    ServerSelectKnife();
    if (bCustom)
        FVornBackend::SaveLoadout(CustomIndex, LocalClasses[CustomIndex], OnLoadoutSaved(this));
    else if (bStock)
        FVornBackend::SaveStockSecondary(SelectedClass, "knife", OnLoadoutSaved(this));
}

bool AVornPlayerController::SaveCustomClass(int32 Slot, const FVornClassDef& Candidate, std::string& OutError)
{
    // What gets stored is the class that the check returns, not the candidate that was passed in.
    const std::optional<FVornClassDef> Class =
        VornLoadouts::CheckCustomClass(Slot, Candidate, GetClassProgress(), OutError);
    if (!Class)
        return false;

    // Must come before the write below: loading fills LocalClasses and would replace the edit.
    if (Num(LocalClasses) < VornLoadouts::CustomSlotCount)
        LoadLocalLoadouts();
    const int32 CustomIndex = Slot - VornLoadouts::StockSlotCount;
    LocalClasses[CustomIndex] = *Class;

    StoreLocally(*this);
    SendLocalClasses();
    FVornBackend::SaveLoadout(CustomIndex, *Class, OnLoadoutSaved(this));
    // Choosing the slot again lets the server hand out the edited class, so the class list has to
    // go out first.
    if (Slot == SelectedClass)
        ServerSelectClass(Slot);
    return true;
}
