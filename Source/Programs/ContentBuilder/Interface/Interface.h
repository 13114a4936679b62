#pragma once

class FOutput;

void BuildReticles(FOutput& Output);

// Contact sheets, for whoever works on the models and clips: `ContentBuilder <folder> model-sheets`.
void BuildModelSheets(FOutput& Output);
void BuildBodyClipSheets(FOutput& Output);
void BuildFirstPersonSheets(FOutput& Output);
