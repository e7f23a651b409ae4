// The weight of a hole-card pair against an opponent model.
#pragma once

// table: 169 floats, 13 x 13 by rank (0 deuce to 12 ace); a suited pair at
// [high x 13 + low], an offsuit pair at [low x 13 + high], pairs on the diagonal.
// Returns 0.01 to 1.0, growing with the entry inside the window mean +- deviation.
float CalcHoleWeight(int card1, int card2, float mean, float deviation, const float* table);
