/*
 * Each refresh rebuilds the suggestion panel from the text in the input box: a "!" line without a
 * space lists command names, and from the first space on its argument is completed. Both paths
 * leave their choices in a member that GetChoices picks by whether a completion is active, and
 * Selected is an index into that list. The keys read the same list, so it must match the text by
 * the time Tab or an arrow arrives.
 */
#include "ChatBox/VornChatInput.h"
#include "Engine/Core/Text.h"
#include "Game/VornPlayerController.h"
#include "Ui/VornCommandRows.h"

// What the chat box offers for a line that begins with "!", and the keys that choose from it.

using namespace VornUI;

namespace
{
constexpr int32 MaxCommands = 5;
constexpr int32 MaxValues = 8;
constexpr FCommandRowSize RowSize{.Height = 40, .UsageWidth = 300};

FWidgetRef MakeChoiceKeyHints()
{
    return UI::Border(SuggestionBackground)
        .Padding(16.8, 9.6)[MakeKeyHints({{"TAB", "COMPLETE"}, {"↑↓", "CHOOSE"}, {"ENTER", "SEND"}}, 19.2)];
}

std::string DescribeArgument(const FVornArgDecl& Arg)
{
    std::string Kinds = VornArgKindName(Arg.Kind);
    if (Arg.AltKind != EVornArgKind::None)
        Kinds += " / " + VornArgKindName(Arg.AltKind);
    return Str::ToUpper(Arg.bOptional ? "[" + Kinds + "]" : Kinds);
}

FWidgetRef MakeNoValuesLine(EVornArgKind Kind)
{
    // Numbers and free text may well have no values to list, so an empty list shows what to type
    // instead of claiming that nothing matched.
    const bool bFreeForm = Kind == EVornArgKind::Number || Kind == EVornArgKind::Text;
    return UI::Text(bFreeForm ? VornArgKindHelp(Kind) : "no match", Font(EVornFont::Regular, 16), Palette::TextSoft);
}

FWidgetRef MakeValueLine(const std::string& Value, bool bSelected)
{
    return UI::Text(Value, Font(bSelected ? EVornFont::SemiBold : EVornFont::Regular, 16),
                    bSelected ? Palette::Amber : Palette::Text)
        .Ellipsis();
}

FWidgetRef MakeArgumentPanel(const FVornArgCompletion& Completion, int32 Selected)
{
    const auto Lines = UI::Column({MakeText(DescribeArgument(Completion.Arg), 11, Palette::TextFaint)});
    if (Completion.Values.empty())
        Lines.Add(MakeNoValuesLine(Completion.Arg.Kind));
    for (int32 Index = 0; Index < Num(Completion.Values); ++Index)
        Lines.Add(MakeValueLine(Completion.Values[Index], Index == Selected));
    return UI::Border(SuggestionBackground).Padding(19.2, 10.8)[Lines];
}
} // namespace

const std::vector<std::string>& SVornChatInput::GetChoices() const
{
    // Both sides are members of the same type, so this refers to the live list and copies nothing.
    // The next refresh changes what it refers to.
    return Completion.bActive ? Completion.Values : CommandSuggestions;
}

bool SVornChatInput::OnInputKeyDown(const FKeyEvent& Event)
{
    const int32 Count = Num(GetChoices());
    // Without choices the key stays free for others, and the modulo below never divides by zero.
    if (Count == 0)
        return false;

    if (Event.Key == EKeys::Tab)
    {
        const std::string& Choice = GetChoices()[Selected];
        // The new text is built in full before SetInputText runs, so Choice is no longer needed if
        // this typing rebuilds the list. The space after a command name moves the line on to its
        // first argument.
        SetInputText(Completion.bActive ? VornApplyCompletion(InputBox->GetText(), Completion, Choice)
                                        : Printf("!%s ", Choice));
        return true;
    }
    if (Event.Key != EKeys::Up && Event.Key != EKeys::Down)
        return false;
    // Up adds Count - 1 rather than subtracting 1, so the index never goes negative: with 5
    // choices, Up from 0 gives 4 and Down from 4 gives 0.
    Selected = (Selected + (Event.Key == EKeys::Down ? 1 : Count - 1)) % Count;
    RefreshSuggestions();
    return true;
}

void SVornChatInput::RefreshSuggestions()
{
    // Cleared before the early return, so a line without "!" leaves no old choices for Tab to
    // insert.
    CommandSuggestions.clear();
    Completion = {};
    SuggestionPanel->ClearChildren();

    const std::string Line = InputBox->GetText();
    if (!Line.starts_with('!'))
        return;
    const FVornCompletionContext Context = Owner ? FVornCompletionContext::For(*Owner) : FVornCompletionContext();
    if (Str::Contains(Line, " "))
        SuggestArguments(Line, Context);
    else
        SuggestCommands(Line.substr(1), Context.Rights);
    if (!GetChoices().empty())
        SuggestionPanel->AddChild(MakeChoiceKeyHints());
}

// Here and below: the choices may have become fewer since one was selected, when rights were lost or a player left.
void SVornChatInput::SuggestCommands(std::string_view Typed, int32 Rights)
{
    for (const FVornCommandInfo& Command : VornAllCommands())
        if (Num(CommandSuggestions) < MaxCommands && Command.Level <= Rights && Str::StartsWith(Command.Name, Typed))
            CommandSuggestions.push_back(Command.Name);

    // The 1 keeps the modulo valid when no command matches. If 3 choices are left and Selected was
    // 4, it becomes 1.
    Selected %= FMath::Max(Num(CommandSuggestions), 1);
    for (int32 Index = 0; Index < Num(CommandSuggestions); ++Index)
    {
        const FVornCommandInfo& Command = *VornFindCommandInfo(CommandSuggestions[Index]);
        SuggestionPanel->AddChild(MakeCommandRow(Command.Usage, Command.Help, Index == Selected, RowSize));
    }
}

void SVornChatInput::SuggestArguments(const std::string& Line, const FVornCompletionContext& Context)
{
    // The caller has made sure that there is a space. In "!abc 12" it stands at 4, so three
    // characters from 1 on give "abc".
    const FVornCommandInfo* Command = VornFindCommandInfo(Line.substr(1, Line.find(' ') - 1));
    if (Command && Command->Level <= Context.Rights)
        SuggestionPanel->AddChild(MakeCommandRow(Command->Usage, Command->Help, false, RowSize));

    Completion = VornCompleteArgument(Line, Context, MaxValues);
    if (!Completion.bActive)
        return;
    Selected %= FMath::Max(Num(Completion.Values), 1);
    SuggestionPanel->AddChild(MakeArgumentPanel(Completion, Selected));
}
