#pragma once

class AVornCharacter;

namespace VornCharacterDiagnostics
{
// Logs and labels for figures that sink, float, jump or vanish. It changes nothing, and costs nothing while it is off.
void Tick(AVornCharacter& Character);
} // namespace VornCharacterDiagnostics
