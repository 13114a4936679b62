#pragma once

class UWorld;

// -VornBotNavTest: lists the map's bot links and, a little later, whether paths really lead over them.
void StartBotNavScene(UWorld& World);
