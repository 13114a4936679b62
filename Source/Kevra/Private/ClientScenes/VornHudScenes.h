#pragma once

class AVornPlayerController;

// -VornTestHudStress fills every list of the HUD with the longest lines, again and again. -VornTestClassMenu and
// -VornTestQuickMenu open those menus, once in a process.
void StartHudScenes(AVornPlayerController& Player);
