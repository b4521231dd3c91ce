// The front's object for one session: the host's calls on a session go through it, the engine
// receives it with table A and C calls and keeps its address in kernel attributes of
// references. Registered with InterfaceManager.
//
// Every call presets the caller's result to 0 and forwards to the engine's entry point of the
// same name. An entry point the engine does not offer answers 9999 (one line on the standard
// error stream, nothing called); an exception leaving the engine answers 9996.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/OperationPreviewConfigureInputData.h>
#include <zem/SessionHandle.h>
#include <zem/SnapshotRepresentation.h>

namespace ZEM {

class Interface {
 public:
  Interface(int tag, Version version);
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // The session's tag; 0 once the session is destroyed or its interface ended.
  int GetTag() const { return m_handle.tag; }
  Version GetVersion() const { return m_version; }
  // Whether the table-A argument checks run for this session's calls.
  bool GetCheckArguments() const { return m_checkArguments; }
  void SetCheckArguments(bool on) { m_checkArguments = on; }

  // The handle's keep and track bytes, passed with every later call; both false by default.
  bool GetKeep() const { return m_handle.keep; }
  void SetKeep(bool keep) { m_handle.keep = keep; }
  bool GetTrack() const { return m_handle.track; }
  void SetTrack(bool track) { m_handle.track = track; }
  SessionHandle* GetHandle() { return &m_handle; }

  // Sessions. A created or loaded session gets its interface, registered with
  // InterfaceManager, and the interface is installed on the session's references. Null is
  // returned with the engine's code, or with 5 when the engine answers no session and no code.
  static Interface* CreateInteraction(Version version, ResultType& result);
  static Interface* CreateInteractionFromXML(Version version, SnapshotRepresentation& text,
                                             ResultType& result);
  static Interface* DebugLoadInteractionFromFile(Version version, const char* file,
                                                 ResultType& result);
  // Appends one interface per session read, in load order; answers how many were appended.
  static int DebugLoadInteractionsFromFile(Version version, const char* file,
                                           Array<Interface*>& sessions, ResultType& result);
  void DebugSaveInteractionToFile(const char* file, ResultType& result);
  // Ends the session and this interface; the object stays allocated until ClearInteractions.
  void DestroyInteraction();
  // Empties the engine's set of sessions and frees every interface.
  static void ClearInteractions();
  // The module's information of the kind: its length with the terminating zero, or -1 for an
  // unknown kind. The text is written only when the buffer holds the whole of it.
  static int DebugGeneralInformation(int kind, char* buffer, int bufferSize);
  void InteractionUpdateReferenceAttributes(ResultType& result);

  // The life cycle of an edit set on the session.
  bool OperationConfigure(ResultType& result);
  void OperationStart(ResultType& result);
  UpdateStatus OperationUpdate(ResultType& result);
  void OperationEnd(ResultType& result);
  void OperationAbort(ResultType& result);
  void OperationClear(ResultType& result);
  void OperationResetConfigure(ResultType& result);
  bool OperationPreviewConfigure(const OperationPreviewConfigureInputData& input,
                                 ResultType& result);
  bool OperationProcessRules(ResultType& result);
  // Null references: propagation from the session's own seeds.
  void OperationPropagate(Array<int>* references, ResultType& result);
  // Null statuses: the caller wants none back.
  UpdateStatus OperationSnapUpdate(const Array<Array<int>>& conditions,
                                   Array<SnappingConditionStatus>* statuses, ResultType& result);

 private:
  friend class InterfaceManager;

  SessionHandle m_handle;
  Version m_version;
  bool m_checkArguments;
};

}  // namespace ZEM
