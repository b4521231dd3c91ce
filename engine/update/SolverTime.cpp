#include "update/SolverTime.h"

namespace ZEMUNIT015 {

namespace {
double g_tkTime = 0.0;
}

void IncrementTKTime(double seconds) { g_tkTime += seconds; }
double GetTKTime() { return g_tkTime; }

}  // namespace ZEMUNIT015
