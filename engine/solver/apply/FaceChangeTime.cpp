/*
 * One file-local number, zero until first set, backs both functions without locking.
 */
#include "solver/apply/FaceChangeTime.h"

namespace ZEMUNIT015 {

namespace {
double faceChangeTime = 0.0;
}  // namespace

double GetFaceChangeTime() { return faceChangeTime; }

void SetFaceChangeTime(double seconds) { faceChangeTime = seconds; }

}  // namespace ZEMUNIT015
