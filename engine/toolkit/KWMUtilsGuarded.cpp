// The seven long modifying toolkit calls. Each runs only when the front's heavyweight mutex can
// be taken at once, reports code positions 1 to 6 around the call (2 to 4 abortable) and answers
// the not-run code for a busy mutex or an abort. Scope guards release the mutexes and close the
// journal bracket on every path, so a throwing observer cannot leave the mutex held.
#include <zem/StaticData.h>

#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

namespace {

// Pushes the seven entry points through RunGuarded, each supplying a journal name and a lambda
// that wraps its toolkit function. Control runs from the version stamp and the journal to the
// try-lock, the call, the release and a short hold of the abort mutex. HeldMutex does not lock: it
// takes over a mutex the caller already holds and owes one unlock. The journal guard is built
// first and so closes last, after either mutex is free.
class HeldMutex {
 public:
  HeldMutex(void (*unlock)()) : m_unlock(unlock) {}
  ~HeldMutex() { Release(); }
  // A copy would carry the same unlock pointer and unlock the mutex a second time.
  HeldMutex(const HeldMutex&) = delete;
  HeldMutex& operator=(const HeldMutex&) = delete;
  void Release() {
    if (m_unlock) m_unlock();
    // The cleared pointer makes a second Release, or the destructor after an explicit one, do
    // nothing.
    m_unlock = nullptr;
  }

 private:
  void (*m_unlock)();
};

template <typename Options, typename Call>
int32_t RunGuarded(ZEM::Version version, Options* options, const char* name, Call call) {
  // Stamped before the try-lock, so the caller's record carries the new version even when the
  // mutex is busy. Null options are left alone.
  kwmdetail::WriteVersion(version, options);
  kwmdetail::ScopedCallJournal journal(name);
  int32_t result = KWMUtils::NotRunCode;
  ZEM::StaticData::SetCodePositionReached(ZEM::CodePositionGuardedCallBegin);
  // Nothing is held yet, so this exit reports only the begin position and leaves the journal to
  // its guard.
  if (!ZEM::StaticData::TryLockHeavyweightMutex()) return result;
  {
    HeldMutex heavyweight(&ZEM::StaticData::UnlockHeavyweightMutex);
    bool abort = false;
    ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionGuardedCallBefore, abort);
    // An abort raised by the report above skips the toolkit call, and result keeps NotRunCode.
    if (!abort) {
      const int32_t code = call();
      ZEM::StaticData::SetAbortableCodePositionReached(code == KWMUtils::NotRunCode
                                                           ? ZEM::CodePositionGuardedCallAborted
                                                           : ZEM::CodePositionGuardedCallAfter,
                                                       abort);
      // The call has already returned here, so an abort raised by the second report turns even a
      // code of 0 into NotRunCode.
      result = abort ? KWMUtils::NotRunCode : code;
    }
    // Released ahead of the next report and the abort mutex, so the two mutexes are not held
    // together.
    heavyweight.Release();
  }
  ZEM::StaticData::SetCodePositionReached(ZEM::CodePositionGuardedCallReleased);
  ZEM::StaticData::LockAbortMutex();
  {
    HeldMutex abortMutex(&ZEM::StaticData::UnlockAbortMutex);
    ZEM::StaticData::SetCodePositionReached(ZEM::CodePositionAbortMutexHeld);
  }
  return result;
}

}  // namespace

int32_t KWMUtils::BodyHollow(ZEM::Version version, int32_t body, double outward, double inward,
                             double tolerance, KWM_BODY_hollow_o_s* options,
                             KWM_ENTITY_track_r_s* tracking) {
  // Capturing by reference works because RunGuarded invokes the lambda before it returns, while
  // the parameters still exist.
  return RunGuarded(version, options, "KWM_BODY_hollow", [&] {
    return KWM_BODY_hollow(body, outward, inward, tolerance, options, tracking);
  });
}

int32_t KWMUtils::BodyPaste(ZEM::Version version, int32_t target, int32_t tool, int32_t transform,
                            KWM_BODY_paste_o_s* options, KWM_ENTITY_track_r_s* tracking) {
  return RunGuarded(version, options, "KWM_BODY_paste",
                    [&] { return KWM_BODY_paste(target, tool, transform, options, tracking); });
}

int32_t KWMUtils::FaceChange(ZEM::Version version, int32_t count, const int* faces,
                             const int* changeIndex, int32_t changeCount,
                             const KWM_FACE_change_s* changes, double tolerance,
                             KWM_FACE_change_o_s* options, KWM_ENTITY_track_r_s* tracking) {
  return RunGuarded(version, options, "KWM_FACE_change", [&] {
    return KWM_FACE_change(count, faces, changeIndex, changeCount, changes, tolerance, options,
                           tracking);
  });
}

int32_t KWMUtils::FaceCopy(ZEM::Version version, int32_t count, const int* faces,
                           KWM_FACE_copy_o_s* options, int* body, KWM_ENTITY_track_r_s* tracking) {
  // If the call is skipped, body and tracking are not written, so check the code before reading
  // them.
  return RunGuarded(version, options, "KWM_FACE_copy",
                    [&] { return KWM_FACE_copy(count, faces, options, body, tracking); });
}

int32_t KWMUtils::FaceCut(ZEM::Version version, int32_t count, const int* faces,
                          KWM_FACE_cut_o_s* options, int* body, KWM_ENTITY_track_r_s* tracking) {
  return RunGuarded(version, options, "KWM_FACE_cut",
                    [&] { return KWM_FACE_cut(count, faces, options, body, tracking); });
}

int32_t KWMUtils::FaceDelete(ZEM::Version version, int32_t count, const int* faces,
                             KWM_FACE_delete_o_s* options, KWM_ENTITY_track_r_s* tracking) {
  return RunGuarded(version, options, "KWM_FACE_delete",
                    [&] { return KWM_FACE_delete(count, faces, options, tracking); });
}

int32_t KWMUtils::FaceReorderBlends(ZEM::Version version, int32_t count, const int* faces,
                                    int32_t secondCount, const int* second,
                                    KWM_FACE_reorder_blends_o_s* options,
                                    KWM_ENTITY_track_r_s* tracking) {
  return RunGuarded(version, options, "KWM_FACE_reorder_blends", [&] {
    return KWM_FACE_reorder_blends(count, faces, secondCount, second, options, tracking);
  });
}

}  // namespace ZEMUNIT015
