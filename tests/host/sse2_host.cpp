// Every x86-64 processor has SSE2; the list search's other way is tested under
// Wine on processors told apart by Windows.
#include "engine/cpu_features.h"

bool ProcessorHasSse2() { return true; }
