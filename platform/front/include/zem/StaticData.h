// The front's process-wide settings, callbacks and hooks. Settings are meant to be changed by
// the host between engine calls, from one thread; code-position reports, counters and the two
// mutexes may be used from any thread.
#pragma once

#include <zem/Callbacks.h>
#include <zem/Enums.h>
#include <zem/TestDataCallbackHandler.h>

#include <string>
#include <vector>

namespace ZEM {

class StaticData {
 public:
  StaticData() = delete;

  // ---- Code positions ----
  static void SetCodePositionReached(CodePosition position);
  // Sets abort to true when the running operation is to be abandoned; never sets it false.
  static void SetAbortableCodePositionReached(CodePosition position, bool& abort);

  using CodePositionObserver = void (*)(CodePosition position, bool abortable, void* user);
  using AbortQuery = bool (*)(CodePosition position, void* user);
  static void SetCodePositionObserver(CodePositionObserver observer, void* user);
  static CodePositionObserver GetCodePositionObserver(void*& user);
  static void SetAbortQuery(AbortQuery query, void* user);
  // Abort at the n-th report of the position from now on (n >= 1, both forms counted), or at the
  // first abortable one after it; once. n <= 0 clears.
  static void SetAbortAtReport(CodePosition position, int n);
  // Reports of a position (both forms) since the last reset.
  static int GetCodePositionCount(CodePosition position);
  static void ResetCodePositionCounts();

  // ---- Mutexes of the guarded toolkit calls ----
  // Never waits; false when held, also when held by the calling thread.
  static bool TryLockHeavyweightMutex();
  static void UnlockHeavyweightMutex();
  // Waits until taken.
  static void LockAbortMutex();
  static void UnlockAbortMutex();

  // ---- Per-call journals of kernel and toolkit calls ----
  static bool GetLithocoreJournalling();
  static void SetLithocoreJournalling(bool on);
  static const char* GetLithocoreJournalPrefix();
  static void SetLithocoreJournalPrefix(const char* prefix);
  static int GetLithocoreJournalIndex();
  static void SetLithocoreJournalIndex(int index);
  static bool GetLithocoreJournalForceLXJournal();
  static void SetLithocoreJournalForceLXJournal(bool on);
  static bool GetLithocoreJournalIncludeSession();
  static void SetLithocoreJournalIncludeSession(bool on);
  static bool IsJournalling();
  static void SetJournalling(bool on);
  static bool IsVerbodyKWMJournalling();
  static void SetVerbodyKWMJournalling(bool on);

  // ---- Solver journals ----
  static bool GetOrbantJournalling();
  static void SetOrbantJournalling(bool on);
  static const char* GetOrbantJournalPrefix();
  static void SetOrbantJournalPrefix(const char* prefix);
  static int GetOrbantJournalIndex();
  static void SetOrbantJournalIndex(int index);

  // ---- Snapshots and files ----
  // A new number on every call, from 1.
  static int UseNextBodyId();
  static bool GetTryOpeningFileMultipleTimes();
  static void SetTryOpeningFileMultipleTimes(bool on);
  static bool GetAllowMultipleInteractions();
  static void SetAllowMultipleInteractions(bool on);
  static bool GetCheckArgumentsDefault();
  static void SetCheckArgumentsDefault(bool on);

  // ---- Corner feature filter: a kernel attribute definition tag, 0 for none ----
  static int GetCornerCPFAttDefForFiltering();
  static void SetCornerCPFAttDefForFiltering(int attributeDefinition);

  // ---- Host callbacks held by the front ----
  static AlternateBodyCallback GetGetAlternateBodyCallback();
  static void SetGetAlternateBodyCallback(AlternateBodyCallback callback);
  static AlternateEntitiesCallback GetGetAlternateEntitiesCallback();
  static void SetGetAlternateEntitiesCallback(AlternateEntitiesCallback callback);
  // The entity's alternates of the kernel class (replaces the vector's content); empty for none.
  static void GetAlternateEntities(int entity, int kernelClass, std::vector<int>& alternates);
  static TargetEntitiesCallback GetGetTargetEntitiesCallback();
  static void SetGetTargetEntitiesCallback(TargetEntitiesCallback callback);
  static JournalFeatureRemoveCallback2 GetJournalFeatureRemoveCallback2();
  static void SetJournalFeatureRemoveCallback2(JournalFeatureRemoveCallback2 callback);
  static PreConfigureFindingEndCallback GetPreConfigureFindingEndCallback();
  static void SetPreConfigureFindingEndCallback(PreConfigureFindingEndCallback callback);
  static LoadLibraryCallback GetLoadLibraryCallback();
  static void SetLoadLibraryCallback(LoadLibraryCallback callback);
  // A load-library callback a host may install: dlopen and dlsym, null on failure.
  static void* LoadLibrarySymbol(const char* library, const char* symbol);
  // The host function's answer; 0 without a function.
  static int GetRigidFeatureTagOnOriginalBody(int featureIdentifier, int body);
  static void SetRigidFeatureTagOnOriginalBodyFunction(RigidFeatureTagOnOriginalBodyFunction fn);

  // ---- Kernel error counting switches ----
  static bool GetCountLXArgumentErrors();
  static void SetCountLXArgumentErrors(bool on);
  static bool GetCountLXOtherErrors();
  static void SetCountLXOtherErrors(bool on);

  // ---- Test reporting ----
  static TestDataCallbackHandler* GetTestDataCallbackHandler();
  static void SetTestDataCallbackHandler(TestDataCallbackHandler* handler);
  static void ReportInfoTrueInTest(TestDataCallbackHandler::TestInfoType type);
  static void ReportInfoTrueInTest(TestDataCallbackHandler::TestInfoType type,
                                   const std::vector<std::string>& texts);
  static void ReportOperationConfiguredInTest(OperationType type);
  static void ReportConfigureFoundDataInTest(int kind, bool created);
  static void ReportOperationCalledInTest(const char* fullName);
  static bool GetCurrentTestNameIsAvailable();
  static const char* GetCurrentTestName();
  static const char* GetCurrentTestLocation();
  static void SetCurrentTest(const char* name, const char* location);
  static void ClearCurrentTest();
  static bool GetCurrentTestIsPassing();
  static void SetCurrentTestIsPassing(bool passing);
  // Empty means the engine's default file name.
  static const char* GetTestAttributeExportFilename();
  static void SetTestAttributeExportFilename(const char* fileName);

  // ---- Comparison error: one line per difference ----
  static void ResetComparisonError();
  static void AddToComparisonError(const char* text);
  // Valid until the next reset or add.
  static const char* GetComparisonError();

  // Every setting, counter, callback and hook of the front back to its default: also the API
  // level, the journal replay records and the interface usage policies. Live interfaces stay.
  static void ResetToDefaults();
};

}  // namespace ZEM
