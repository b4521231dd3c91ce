// The process-wide time of the last toolkit face change in seconds; -1 while one runs.
#pragma once

namespace ZEMUNIT015 {

double GetFaceChangeTime();
void SetFaceChangeTime(double seconds);

}  // namespace ZEMUNIT015
