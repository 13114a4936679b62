#pragma once

#include "Engine/Framework/HUD.h"

class AVornHUD : public AHUD
{
};
