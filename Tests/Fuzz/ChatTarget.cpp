// An input is a line that the server's owner types.

#include "Chat/VornCommandTable.h"
#include "Fuzz/FuzzTarget.h"

namespace
{
// Gives a word for each kind of argument, to make up a command line that has all its arguments. A
// kind without a case gets the number, so a new kind that takes no number needs a case here.
const char* GetExample(EVornArgKind Kind)
{
    switch (Kind)
    {
    case EVornArgKind::Player: return "anna";
    case EVornArgKind::Weapon: return "kar98k";
    case EVornArgKind::Weather: return "rain";
    case EVornArgKind::Map: return "yard";
    case EVornArgKind::Perk: return "recon";
    case EVornArgKind::Team: return "zombies";
    case EVornArgKind::Command: return "help";
    case EVornArgKind::Text: return "^1some text";
    default: return "2";
    }
}

// Makes its match without a backend, so the base class gives Anna the owner's rights directly.
class FChatTarget final : public FMatchTarget
{
    std::vector<FBytes> MakeSeeds() override
    {
        std::vector<FBytes> Seeds = {AsBytes("Hello")};
        for (const FVornCommandInfo& Command : VornAllCommands())
        {
            // A command that takes a player and a text becomes its name followed by "anna ^1some
            // text".
            std::string Line = "!" + Command.Name;
            for (const FVornArgDecl& Argument : Command.Args)
                Line += Printf(" %s", GetExample(Argument.Kind));
            // An alias would only repeat the seed of the command it stands for.
            if (Command.AliasOf.empty())
                Seeds.push_back(AsBytes(Line));
        }
        return Seeds;
    }

    void Run(std::span<const uint8> Input) override
    {
        // The network lets only well encoded text through.
        FBytes Sent;
        std::string Line = AsText(Input);
        // Written and read back through the same buffer, so that Line ends up as what a receiver
        // would get from the raw bytes.
        FNetArchive::Writer(Sent)(Line);
        FNetArchive::Reader(Sent)(Line);
        Say(Line);
        Step();
    }
};
} // namespace

std::unique_ptr<IFuzzTarget> MakeChatTarget()
{
    return std::make_unique<FChatTarget>();
}
