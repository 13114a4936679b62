#pragma once

class FOutput;

// Rain drops, their splashes and a column of smoke.
void BuildWeatherMeshes(FOutput& Output);
