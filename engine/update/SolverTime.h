// The process-wide time spent inside the solver library, in seconds.
#pragma once

namespace ZEMUNIT015 {

void IncrementTKTime(double seconds);
double GetTKTime();

}  // namespace ZEMUNIT015
