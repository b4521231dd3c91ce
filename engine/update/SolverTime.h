// The process-wide times of the update pipeline, in seconds: the last configure step, the last
// roll-back-and-solve, application and face change, and the solver time summed since the last
// configure step began. Each is -1.0 until it is first measured.
#pragma once

namespace ZEMUNIT015 {

// Adds to the solver time and answers the new sum.
double IncrementTKTime(double seconds);
double GetTKTime();
double GetBuildTime();
double GetSolveTime();
double GetApplyTime();
double GetFaceChangeTime();
// The configure step's own stores.
void SetBuildTime(double seconds);
void SetTKTime(double seconds);
// The update's own store: -1.0 while it solves.
void SetSolveTime(double seconds);
// The post-solve pass's own store: -1.0 while one runs.
void SetApplyTime(double seconds);
// The toolkit face change's own store: -1.0 while one runs.
void SetFaceChangeTime(double seconds);
// Sets the solve, apply and face-change times back to -1.0; the build and solver times stay.
void ResetUpdateTimes();
// Called without arguments after the configure step or an update stored its time.
void SetStatusCallback(void (*callback)());
void CallStatusCallback();

}  // namespace ZEMUNIT015
