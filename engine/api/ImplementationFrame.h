// The frame every handle-form entry point runs: the session found by the handle's tag, code
// position 47, and the tracking bracket, closed when the frame goes out of scope on every path,
// exceptions included. Without a session nothing happens: no position, no bracket. The frame
// also holds the call's result, the lookups of tagged objects, and the refusal while an
// operation is set.
#pragma once

#include <zem/Enums.h>
#include <zem/SessionHandle.h>

#include <cstdint>
#include <initializer_list>

#include "model/base/TagManager.h"
#include "model/base/TaggedEntity.h"
#include "session/ImplementationSupport.h"

namespace ZEMUNIT015 {

class Interaction;

class ImplementationFrame {
 public:
  // A null result pointer gives the call a result of its own, which nobody reads.
  explicit ImplementationFrame(const ZEM::SessionHandle* handle, ZEM::ResultType* result = nullptr);
  ~ImplementationFrame();
  ImplementationFrame(const ImplementationFrame&) = delete;
  ImplementationFrame& operator=(const ImplementationFrame&) = delete;

  Interaction* GetSession() const { return m_session; }
  // Whether the call keeps the earlier records and registers no input tags.
  bool Keep() const { return m_keep; }
  // The input-tag registration of this call: with keep set it registers nothing.
  ImplementationSupport Inputs() const { return ImplementationSupport(m_keep ? nullptr : m_session); }
  // For the entry point that destroys the session: the bracket is never closed.
  void Release() { m_session = nullptr; }

  ZEM::ResultType& Result() { return *m_result; }
  // True, with the code stored, when no session has the handle's tag; the code is the row's.
  bool NoSession(ZEM::ResultType code = ZEM::ResultTypeFailure);
  // True, with 6 stored, when an operation is set on the session.
  bool RefusedWhileOperationSet();
  // True, with 30 stored, when the set operation has been started.
  bool RefusedOnceStarted();
  // True, with the update manager's code (121, 101 or 158) stored, when its state forbids a
  // change of the session's options.
  bool RefusedByUpdateState();
  // The same, asked only while the equivalence-class based find is the chosen algorithm.
  bool RefusedUnderClassFind();
  // True, with 4 stored, unless the equivalence-class based find is the chosen algorithm.
  bool RefusedUnlessClassFind();
  // The object of the tag through a typed finder of the session's tag manager; null, with the
  // code stored, for a tag naming nothing or an object of another kind.
  template <class T>
  T* Lookup(T* (TagManager::*finder)(int32_t) const, int32_t tag,
            ZEM::ResultType code = ZEM::ResultTypeObjectNotFound) {
    TagManager* tags = SessionTags();
    T* found = tags != nullptr ? (tags->*finder)(tag) : nullptr;
    if (found == nullptr) *m_result = code;
    return found;
  }
  // The object of the tag when it is of class T (its kind tested, never assumed); null, with the
  // code stored, for a tag naming nothing or an object of another class.
  template <class T>
  T* LookupAs(int32_t tag, ZEM::ResultType code = ZEM::ResultTypeObjectNotFound) {
    TagManager* tags = SessionTags();
    T* found = tags != nullptr ? dynamic_cast<T*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
    if (found == nullptr) *m_result = code;
    return found;
  }
  // True, with 1 stored, when one of the front's arrays of three doubles is null: the call is
  // refused rather than read through a null pointer.
  bool MissingPoints(std::initializer_list<const double*> points) {
    for (const double* point : points)
      if (point == nullptr) {
        *m_result = ZEM::ResultTypeObjectNotFound;
        return true;
      }
    return false;
  }
  // True, with 1 stored, when an input of three doubles is null or holds a value that is not
  // finite, or when a direction's length overflows: such input is refused before it reaches the
  // operation, so the model and the edit stay as they were.
  bool UnusableInputs(std::initializer_list<const double*> points,
                      std::initializer_list<const double*> directions = {});
  // True, with 1 stored, when one of the values is not finite.
  bool UnusableValues(std::initializer_list<double> values);

 private:
  TagManager* SessionTags() const;

  Interaction* m_session;
  bool m_keep;
  ZEM::ResultType m_ownResult = ZEM::ResultTypeSuccess;
  ZEM::ResultType* m_result;
};

}  // namespace ZEMUNIT015
