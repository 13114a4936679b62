/*
 * Feeds raw key and axis events into the player input and checks which action callbacks run on
 * each tick. Two contexts map the space bar to different actions, and the tests add, remove and
 * edit them to see which action gets the key. The callbacks append to one string, which Tick hands
 * over and empties, so each expectation covers a single frame.
 */
#include "Engine/Input/InputComponent.h"
#include "Engine/Input/PlayerInput.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
struct PlayerInput : testing::Test
{
    // Starts are noted as "+Name", completions as "-Name".
    void Watch(const UInputAction& Action, std::string Name)
    {
        Component.BindAction(Action, ETriggerEvent::Started, [=, this] { Calls += "+" + Name; });
        Component.BindAction(Action, ETriggerEvent::Completed, [=, this] { Calls += "-" + Name; });
    }

    std::string Tick()
    {
        // The null entry checks that a missing component is passed over.
        Input.Tick(std::array<FInputComponent*, 2>{nullptr, &Component});
        return std::exchange(Calls, {});
    }

    void SetUp() override
    {
        Watch(Jump, "Jump");
        Watch(Pick, "Pick");
        Body.MapKey(Jump, EKeys::SpaceBar);
        // Both contexts want the same key, but only Body is active at first. Tests add Menu when
        // they need the conflict.
        Menu.MapKey(Pick, EKeys::SpaceBar);
        Input.AddMappingContext(Body, 0);
    }

    FPlayerInput Input;
    FInputComponent Component;
    UInputMappingContext Body, Menu;
    UInputAction Jump, Pick;
    std::string Calls;
};
} // namespace

TEST(Keys, EveryKeyIsFoundByItsOwnName)
{
    for (FKey Key = EKeys::AnyKey; Key != EKeys::Count; Key = Key.Offset(1))
        EXPECT_EQ(FKey::FromName(Key.GetName()), Key) << Key.GetName();
    // The lookup ignores case.
    EXPECT_EQ(FKey::FromName("leftcontrol"), EKeys::LeftControl);
    EXPECT_EQ(FKey::FromName("Tilde"), EKeys::Tilde);
    EXPECT_FALSE(FKey::FromName("Nonsense").IsValid());
}

TEST_F(PlayerInput, NoPressOrReleaseIsLostWithinAFrame)
{
    const struct
    {
        std::vector<bool> Events;
        const char* Calls;
    } Frames[] = {
        {{true}, "+Jump"},
        {{}, ""},
        {{false}, "-Jump"},
        {{true, false}, "+Jump"},
        {{}, "-Jump"},
        {{true}, "+Jump"},
        {{false, true}, "-Jump"},
        {{}, "+Jump"},
        {{}, ""},
        {{false, true, false}, "-Jump"},
        {{}, "+Jump"},
        {{}, "-Jump"},
        {{}, ""},
    };
    for (const auto& Frame : Frames)
    {
        for (const bool bDown : Frame.Events)
            Input.InputKey(EKeys::SpaceBar, bDown);
        EXPECT_EQ(Tick(), Frame.Calls) << "frame " << &Frame - Frames;
    }
}

TEST_F(PlayerInput, KeysAndMouseCountsAddUpToAValue)
{
    const UInputAction Move;
    std::optional<FVector2D> Value;
    Component.BindAction(Move, ETriggerEvent::Triggered, [&](FVector2D InValue) { Value = InValue; });
    // Swizzle moves the key's 1 from X to Y and Negate turns it round, so S gives (0, -1).
    Body.MapKey(Move, EKeys::S, {EInputModifier::Swizzle, EInputModifier::Negate});
    Body.MapKey(Move, EKeys::D);
    Body.MapKey(Move, EKeys::Mouse2D);

    Input.InputKey(EKeys::S, true);
    Input.InputKey(EKeys::D, true);
    Input.InputAxis(EKeys::MouseX, 10);
    Input.InputAxis(EKeys::MouseX, 5);
    Tick();
    // D adds 1 to the mouse's 10 + 5 in X. On the next tick the mouse counts are used up, while
    // the held keys still give (1, -1).
    EXPECT_EQ(Value, FVector2D(16, -1));
    Tick();
    EXPECT_EQ(Value, FVector2D(1, -1));
}

TEST_F(PlayerInput, AHigherContextHidesAKeyOnlyWhenItConsumesIt)
{
    Input.AddMappingContext(Menu, 10);
    Input.InputKey(EKeys::SpaceBar, true);
    EXPECT_EQ(Tick(), "+Pick");
    Input.InputKey(EKeys::SpaceBar, false);
    Tick();

    Pick.bConsumeInput = false;
    // The context is edited while it is active, and the new mapping works without adding the
    // context again.
    Menu.UnmapAll();
    Menu.MapKey(Pick, EKeys::SpaceBar);
    Input.InputKey(EKeys::SpaceBar, true);
    EXPECT_EQ(Tick(), "+Jump+Pick");
}

TEST_F(PlayerInput, AKeyThatIsDownWaitsForItsReleaseBeforeStartingANewAction)
{
    Input.InputKey(EKeys::SpaceBar, true);
    Tick();
    Input.AddMappingContext(Menu, 10);
    // Menu takes the key away, which ends Jump. Pick does not start, because the key went down
    // before Menu came.
    EXPECT_EQ(Tick(), "-Jump");
    EXPECT_EQ(Tick(), "");
    Input.InputKey(EKeys::SpaceBar, false);
    Tick();
    Input.InputKey(EKeys::SpaceBar, true);
    EXPECT_EQ(Tick(), "+Pick");

    // With Act, a key that is already down starts the action that gets it back, without a new
    // press.
    Input.RemoveMappingContext(Menu, EPressedKeys::Act);
    EXPECT_EQ(Tick(), "+Jump-Pick");
}

TEST_F(PlayerInput, AHeldActionOutlastsOtherChangesButNotAFlush)
{
    Input.InputKey(EKeys::SpaceBar, true);
    Tick();
    Input.ClearAllMappings();
    Input.AddMappingContext(Body, 0);
    // Both changes fall between two ticks and leave the same mapping, so the held action goes on
    // undisturbed.
    EXPECT_EQ(Tick(), "");
    // Releases the key inside the input itself, with no release event from outside.
    Input.FlushPressedKeys();
    EXPECT_EQ(Tick(), "-Jump");
    EXPECT_FALSE(Input.IsKeyDown(EKeys::SpaceBar));
}

TEST_F(PlayerInput, AWheelStepIsATapAndADestroyedContextIsGone)
{
    {
        // Destroyed at the end of the block while still added to the input, which must then forget
        // it.
        UInputMappingContext Passing;
        Passing.MapKey(Pick, EKeys::MouseScrollDown);
        Input.AddMappingContext(Passing, 1);
        // One step down presses and releases the scroll key at once, which again spreads over two
        // ticks.
        Input.InputAxis(EKeys::MouseWheelAxis, -1);
        EXPECT_EQ(Tick(), "+Pick");
        EXPECT_EQ(Tick(), "-Pick");
    }
    Input.InputAxis(EKeys::MouseWheelAxis, -1);
    EXPECT_EQ(Tick(), "");
}
