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
    FWidgetRef MakeSettingsRow(const VornSettingsRows::FRow& Row, const FWidgetRef& Control);
    static std::string GetRowValueText(const VornSettingsRows::FRow& Row);
    static std::string FormatSliderValue(float Value, int32 FractionalDigits, bool bPercent);
    FWidgetRef MakeAccountRow();
    FWidgetRef MakeHelp();

    FWidgetRef MakeKeyBindsButton();
    FWidgetRef MakeSliderRow(const VornSettingsRows::FRow& Row, const VornSettingsRows::FSlider& Slider);
    FWidgetRef MakeSwitchRow(const VornSettingsRows::FRow& Row, const VornSettingsRows::FSwitch& Switch);
    FWidgetRef MakeChoiceRow(const VornSettingsRows::FRow& Row, const VornSettingsRows::FChoice& Choice);
    template <class T>
    FWidgetRef MakeOptionChip(T FVornPlayerSettings::*Setting, T Value, const char* Label, double SidePadding,
                              int32 LetterSpacing);

    void Apply() const;

    // The row that the mouse entered last.
    const VornSettingsRows::FRow* HoveredRow = nullptr;
};
