#pragma once

class FOutput;

void BuildReticles(FOutput& Output);
