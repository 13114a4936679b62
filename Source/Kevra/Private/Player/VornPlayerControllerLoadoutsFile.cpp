/*
 * Reads and writes the custom classes, the selected slot and the stock knife slots as one set.
 */
#include "Player/VornPlayerController.h"

#include "Armory/VornLoadouts.h"

void AVornPlayerController::LoadLocalLoadouts()
{
    VornLoadouts::LoadLocalFile(LocalClasses, SelectedClass, StockKnifeSlots);
}

bool AVornPlayerController::SaveLocalLoadouts()
{
    return VornLoadouts::SaveLocalFile(LocalClasses, SelectedClass, StockKnifeSlots);
}
