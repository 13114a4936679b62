#pragma once

class FOutput;

void BuildReticles(FOutput& Output);
void BuildKillIcons(FOutput& Output);
void BuildInsignia(FOutput& Output);
void BuildLogo(FOutput& Output);

// Contact sheets, for whoever works on the models and clips: `ContentBuilder <folder> model-sheets`.
void BuildModelSheets(FOutput& Output);
void BuildBodyClipSheets(FOutput& Output);
void BuildFirstPersonSheets(FOutput& Output);
