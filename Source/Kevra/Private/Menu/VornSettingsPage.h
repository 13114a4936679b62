#pragma once

#include "Menu/VornMenuPage.h"
#include "Menu/VornSettingsRows.h"

// Every change takes effect at once, and is saved within half a second and again when the page is left.
class SVornSettingsPage : public SVornMenuPage
{
public:
    void GoBack() override;

private:
    FWidgetRef Build() override;
    FWidgetRef MakeSections();
    FWidgetRef MakeRow(const VornSettingsRows::FRow& Row);
    FWidgetRef MakeAccountRow();
    FWidgetRef MakeHelp();

    FWidgetRef MakeControl(const VornSettingsRows::FLink&);
    FWidgetRef MakeControl(const VornSettingsRows::FSlider& Slider);
    FWidgetRef MakeControl(const VornSettingsRows::FSwitch& Switch);
    FWidgetRef MakeControl(const VornSettingsRows::FChoice& Choice);
    template <class T>
    FWidgetRef MakeOptionChip(T FVornPlayerSettings::*Setting, T Value, const char* Label, double SidePadding,
                              int32 LetterSpacing);

    void Apply() const;

    // The row that the mouse entered last.
    const VornSettingsRows::FRow* HoveredRow = nullptr;
};
