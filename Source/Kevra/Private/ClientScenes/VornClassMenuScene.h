#pragma once

#include <memory>

class SVornClassMenu;

// -VornClassMenuPage=PAGE opens the class menu on that page of the first custom class. On the page "character",
// -VornClassMenuPick=N then picks the Nth skin.
void StartClassMenuScene(const std::shared_ptr<SVornClassMenu>& Menu);
