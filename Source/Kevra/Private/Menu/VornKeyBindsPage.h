#pragma once

#include "Menu/VornMenuPage.h"

class SVornKeyBinds;

// The frame around the list of key binds.
class SVornKeyBindsPage : public SVornMenuPage
{
public:
    void FocusList();
    void GoBack() override;

private:
    FWidgetRef Build() override;

    std::shared_ptr<SVornKeyBinds> List;
};
