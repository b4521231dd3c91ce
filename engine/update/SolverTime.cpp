/*
 * Keeps the update timings and one status callback in file-level globals, so whoever stores a time
 * and whoever reads it need not know each other.
 */
#include "update/SolverTime.h"

namespace ZEMUNIT015 {

namespace {
double g_tkTime = -1.0;
double g_buildTime = -1.0;
double g_solveTime = -1.0;
double g_applyTime = -1.0;
double g_faceChangeTime = -1.0;
void (*g_statusCallback)() = nullptr;
}  // namespace

// With the sum at 2.0, adding 0.5 stores and returns 2.5.
double IncrementTKTime(double seconds) { return g_tkTime += seconds; }
double GetTKTime() { return g_tkTime; }
double GetBuildTime() { return g_buildTime; }
double GetSolveTime() { return g_solveTime; }
double GetApplyTime() { return g_applyTime; }
double GetFaceChangeTime() { return g_faceChangeTime; }
void SetBuildTime(double seconds) { g_buildTime = seconds; }
void SetTKTime(double seconds) { g_tkTime = seconds; }
void SetSolveTime(double seconds) { g_solveTime = seconds; }
void SetApplyTime(double seconds) { g_applyTime = seconds; }
void SetFaceChangeTime(double seconds) { g_faceChangeTime = seconds; }

void ResetUpdateTimes() {
  g_solveTime = -1.0;
  g_applyTime = -1.0;
  g_faceChangeTime = -1.0;
}

// Replaces the previous callback; passing null switches the notification off.
void SetStatusCallback(void (*callback)()) { g_statusCallback = callback; }

// Runs the callback synchronously, so it can read times stored just before through the getters.
void CallStatusCallback() {
  if (g_statusCallback != nullptr) g_statusCallback();
}

}  // namespace ZEMUNIT015
