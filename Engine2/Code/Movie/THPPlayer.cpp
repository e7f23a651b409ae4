#include "Movie/THPPlayer.h"

void THPPlayerStreamUpdate() {}
