#include <dlfcn.h>
#include <zem/APISupport.h>
#include <zem/InterfaceManager.h>
#include <zem/JournalReplay.h>
#include <zem/StaticData.h>

#include <array>
#include <atomic>
#include <mutex>

namespace ZEM {
namespace {

// Settings, with their defaults.
struct Settings {
  bool lithocoreJournalling = false;
  std::string lithocoreJournalPrefix;
  bool lithocoreForceLXJournal = false;
  bool lithocoreIncludeSession = false;
  bool journalling = false;
  bool verboseKWMJournalling = false;
  bool orbantJournalling = false;
  std::string orbantJournalPrefix;
  bool tryOpeningFileMultipleTimes = false;
  bool allowMultipleInteractions = false;
  bool checkArgumentsDefault = true;
  int cornerFilter = 0;
  bool countLXArgumentErrors = false;
  bool countLXOtherErrors = false;

  StaticData::CodePositionObserver observer = nullptr;
  void* observerUser = nullptr;
  StaticData::AbortQuery abortQuery = nullptr;
  void* abortQueryUser = nullptr;

  AlternateBodyCallback alternateBody = nullptr;
  AlternateEntitiesCallback alternateEntities = nullptr;
  TargetEntitiesCallback targetEntities = nullptr;
  JournalFeatureRemoveCallback2 journalFeatureRemove = nullptr;
  PreConfigureFindingEndCallback preConfigureFindingEnd = nullptr;
  LoadLibraryCallback loadLibrary = nullptr;
  RigidFeatureTagOnOriginalBodyFunction rigidFeatureTag = nullptr;

  TestDataCallbackHandler* testHandler = nullptr;
  bool currentTestAvailable = false;
  std::string currentTestName;
  std::string currentTestLocation;
  bool currentTestIsPassing = true;
  std::string testAttributeExportFilename;
  std::string comparisonError;
};

constexpr int kPositionSlots = 64;

struct State {
  Settings settings;
  std::atomic<int> lithocoreJournalIndex{0};
  std::atomic<int> orbantJournalIndex{0};
  std::atomic<int> nextBodyId{1};
  std::array<std::atomic<int>, kPositionSlots> counts{};
  // The pending "abort at" request: position and the count at which it fires.
  std::mutex abortAtMutex;
  int abortAtPosition = -1;
  int abortAtCount = 0;
  std::atomic_flag heavyweight = ATOMIC_FLAG_INIT;
  std::mutex abortMutex;
};

State& TheState() {
  static State state;
  return state;
}
Settings& S() { return TheState().settings; }

bool Counted(CodePosition p) { return p >= 0 && p < kPositionSlots; }

// Counts the report and answers the new count (0 for a position outside the counters).
int Count(CodePosition p) { return Counted(p) ? TheState().counts[p].fetch_add(1) + 1 : 0; }

void Notify(CodePosition p, bool abortable) {
  // Copied first: the observer may change the settings, and no lock is held while it runs.
  const auto observer = S().observer;
  void* const user = S().observerUser;
  if (observer != nullptr) observer(p, abortable, user);
}

}  // namespace

void StaticData::SetCodePositionReached(CodePosition position) {
  Count(position);
  Notify(position, false);
}

void StaticData::SetAbortableCodePositionReached(CodePosition position, bool& abort) {
  const int count = Count(position);
  Notify(position, true);
  State& st = TheState();
  {
    std::lock_guard<std::mutex> lock(st.abortAtMutex);
    if (st.abortAtPosition == position && count >= st.abortAtCount) {
      st.abortAtPosition = -1;
      abort = true;
    }
  }
  const auto query = S().abortQuery;
  void* const user = S().abortQueryUser;
  if (query != nullptr && query(position, user)) abort = true;
}

void StaticData::SetCodePositionObserver(CodePositionObserver observer, void* user) {
  S().observer = observer;
  S().observerUser = user;
}

StaticData::CodePositionObserver StaticData::GetCodePositionObserver(void*& user) {
  user = S().observerUser;
  return S().observer;
}

void StaticData::SetAbortQuery(AbortQuery query, void* user) {
  S().abortQuery = query;
  S().abortQueryUser = user;
}

void StaticData::SetAbortAtReport(CodePosition position, int n) {
  State& st = TheState();
  std::lock_guard<std::mutex> lock(st.abortAtMutex);
  if (n <= 0 || !Counted(position)) {
    st.abortAtPosition = -1;
    return;
  }
  st.abortAtPosition = position;
  st.abortAtCount = st.counts[position].load() + n;
}

int StaticData::GetCodePositionCount(CodePosition position) {
  return Counted(position) ? TheState().counts[position].load() : 0;
}

void StaticData::ResetCodePositionCounts() {
  State& st = TheState();
  std::lock_guard<std::mutex> lock(st.abortAtMutex);
  for (auto& c : st.counts) c.store(0);
  st.abortAtPosition = -1;
}

bool StaticData::TryLockHeavyweightMutex() {
  return !TheState().heavyweight.test_and_set(std::memory_order_acquire);
}
void StaticData::UnlockHeavyweightMutex() {
  TheState().heavyweight.clear(std::memory_order_release);
}
void StaticData::LockAbortMutex() { TheState().abortMutex.lock(); }
void StaticData::UnlockAbortMutex() { TheState().abortMutex.unlock(); }

bool StaticData::GetLithocoreJournalling() { return S().lithocoreJournalling; }
void StaticData::SetLithocoreJournalling(bool on) { S().lithocoreJournalling = on; }
const char* StaticData::GetLithocoreJournalPrefix() { return S().lithocoreJournalPrefix.c_str(); }
void StaticData::SetLithocoreJournalPrefix(const char* prefix) {
  S().lithocoreJournalPrefix = prefix != nullptr ? prefix : "";
}
int StaticData::GetLithocoreJournalIndex() { return TheState().lithocoreJournalIndex.load(); }
void StaticData::SetLithocoreJournalIndex(int index) {
  TheState().lithocoreJournalIndex.store(index);
}
bool StaticData::GetLithocoreJournalForceLXJournal() { return S().lithocoreForceLXJournal; }
void StaticData::SetLithocoreJournalForceLXJournal(bool on) { S().lithocoreForceLXJournal = on; }
bool StaticData::GetLithocoreJournalIncludeSession() { return S().lithocoreIncludeSession; }
void StaticData::SetLithocoreJournalIncludeSession(bool on) { S().lithocoreIncludeSession = on; }
bool StaticData::IsJournalling() { return S().journalling; }
void StaticData::SetJournalling(bool on) { S().journalling = on; }
bool StaticData::IsVerbodyKWMJournalling() { return S().verboseKWMJournalling; }
void StaticData::SetVerbodyKWMJournalling(bool on) { S().verboseKWMJournalling = on; }

bool StaticData::GetOrbantJournalling() { return S().orbantJournalling; }
void StaticData::SetOrbantJournalling(bool on) { S().orbantJournalling = on; }
const char* StaticData::GetOrbantJournalPrefix() { return S().orbantJournalPrefix.c_str(); }
void StaticData::SetOrbantJournalPrefix(const char* prefix) {
  S().orbantJournalPrefix = prefix != nullptr ? prefix : "";
}
int StaticData::GetOrbantJournalIndex() { return TheState().orbantJournalIndex.load(); }
void StaticData::SetOrbantJournalIndex(int index) { TheState().orbantJournalIndex.store(index); }

int StaticData::UseNextBodyId() { return TheState().nextBodyId.fetch_add(1); }
bool StaticData::GetTryOpeningFileMultipleTimes() { return S().tryOpeningFileMultipleTimes; }
void StaticData::SetTryOpeningFileMultipleTimes(bool on) { S().tryOpeningFileMultipleTimes = on; }
bool StaticData::GetAllowMultipleInteractions() { return S().allowMultipleInteractions; }
void StaticData::SetAllowMultipleInteractions(bool on) { S().allowMultipleInteractions = on; }
bool StaticData::GetCheckArgumentsDefault() { return S().checkArgumentsDefault; }
void StaticData::SetCheckArgumentsDefault(bool on) { S().checkArgumentsDefault = on; }

int StaticData::GetCornerCPFAttDefForFiltering() { return S().cornerFilter; }
void StaticData::SetCornerCPFAttDefForFiltering(int attributeDefinition) {
  S().cornerFilter = attributeDefinition;
}

AlternateBodyCallback StaticData::GetGetAlternateBodyCallback() { return S().alternateBody; }
void StaticData::SetGetAlternateBodyCallback(AlternateBodyCallback callback) {
  S().alternateBody = callback;
}
AlternateEntitiesCallback StaticData::GetGetAlternateEntitiesCallback() {
  return S().alternateEntities;
}
void StaticData::SetGetAlternateEntitiesCallback(AlternateEntitiesCallback callback) {
  S().alternateEntities = callback;
}

void StaticData::GetAlternateEntities(int entity, int kernelClass, std::vector<int>& alternates) {
  alternates.clear();
  const AlternateEntitiesCallback callback = S().alternateEntities;
  if (callback == nullptr) return;
  Array<int> entities;
  entities.Add(entity);
  Array<Array<int>> answer;
  callback(entities, kernelClass, answer);
  if (answer.GetSize() == 0) return;
  const Array<int>& first = answer.GetAt(0);
  alternates.assign(first.GetData(), first.GetData() + first.GetSize());
}

TargetEntitiesCallback StaticData::GetGetTargetEntitiesCallback() { return S().targetEntities; }
void StaticData::SetGetTargetEntitiesCallback(TargetEntitiesCallback callback) {
  S().targetEntities = callback;
}
JournalFeatureRemoveCallback2 StaticData::GetJournalFeatureRemoveCallback2() {
  return S().journalFeatureRemove;
}
void StaticData::SetJournalFeatureRemoveCallback2(JournalFeatureRemoveCallback2 callback) {
  S().journalFeatureRemove = callback;
}
PreConfigureFindingEndCallback StaticData::GetPreConfigureFindingEndCallback() {
  return S().preConfigureFindingEnd;
}
void StaticData::SetPreConfigureFindingEndCallback(PreConfigureFindingEndCallback callback) {
  S().preConfigureFindingEnd = callback;
}
LoadLibraryCallback StaticData::GetLoadLibraryCallback() { return S().loadLibrary; }
void StaticData::SetLoadLibraryCallback(LoadLibraryCallback callback) {
  S().loadLibrary = callback;
}

void* StaticData::LoadLibrarySymbol(const char* library, const char* symbol) {
  if (symbol == nullptr) return nullptr;
  // A null or empty library name looks in the whole process (RTLD_DEFAULT is itself null).
  if (library == nullptr || *library == '\0') return dlsym(RTLD_DEFAULT, symbol);
  void* handle = dlopen(library, RTLD_NOW);
  return handle != nullptr ? dlsym(handle, symbol) : nullptr;
}

int StaticData::GetRigidFeatureTagOnOriginalBody(int featureIdentifier, int body) {
  const RigidFeatureTagOnOriginalBodyFunction fn = S().rigidFeatureTag;
  return fn != nullptr ? fn(featureIdentifier, body) : 0;
}
void StaticData::SetRigidFeatureTagOnOriginalBodyFunction(
    RigidFeatureTagOnOriginalBodyFunction fn) {
  S().rigidFeatureTag = fn;
}

bool StaticData::GetCountLXArgumentErrors() { return S().countLXArgumentErrors; }
void StaticData::SetCountLXArgumentErrors(bool on) { S().countLXArgumentErrors = on; }
bool StaticData::GetCountLXOtherErrors() { return S().countLXOtherErrors; }
void StaticData::SetCountLXOtherErrors(bool on) { S().countLXOtherErrors = on; }

TestDataCallbackHandler* StaticData::GetTestDataCallbackHandler() { return S().testHandler; }
void StaticData::SetTestDataCallbackHandler(TestDataCallbackHandler* handler) {
  S().testHandler = handler;
}
void StaticData::ReportInfoTrueInTest(TestDataCallbackHandler::TestInfoType type) {
  ReportInfoTrueInTest(type, {});
}
void StaticData::ReportInfoTrueInTest(TestDataCallbackHandler::TestInfoType type,
                                      const std::vector<std::string>& texts) {
  if (TestDataCallbackHandler* h = S().testHandler) h->InfoTrue(type, texts);
}
void StaticData::ReportOperationConfiguredInTest(OperationType type) {
  if (TestDataCallbackHandler* h = S().testHandler) h->OperationConfigured(type);
}
void StaticData::ReportConfigureFoundDataInTest(int kind, bool created) {
  if (TestDataCallbackHandler* h = S().testHandler) h->ConfigureFoundData(kind, created);
}
void StaticData::ReportOperationCalledInTest(const char* fullName) {
  if (TestDataCallbackHandler* h = S().testHandler) h->OperationCalled(fullName ? fullName : "");
}

bool StaticData::GetCurrentTestNameIsAvailable() { return S().currentTestAvailable; }
const char* StaticData::GetCurrentTestName() { return S().currentTestName.c_str(); }
const char* StaticData::GetCurrentTestLocation() { return S().currentTestLocation.c_str(); }
void StaticData::SetCurrentTest(const char* name, const char* location) {
  S().currentTestAvailable = true;
  S().currentTestName = name != nullptr ? name : "";
  S().currentTestLocation = location != nullptr ? location : "";
}
void StaticData::ClearCurrentTest() {
  S().currentTestAvailable = false;
  S().currentTestName.clear();
  S().currentTestLocation.clear();
}
bool StaticData::GetCurrentTestIsPassing() { return S().currentTestIsPassing; }
void StaticData::SetCurrentTestIsPassing(bool passing) { S().currentTestIsPassing = passing; }
const char* StaticData::GetTestAttributeExportFilename() {
  return S().testAttributeExportFilename.c_str();
}
void StaticData::SetTestAttributeExportFilename(const char* fileName) {
  S().testAttributeExportFilename = fileName != nullptr ? fileName : "";
}

void StaticData::ResetComparisonError() { S().comparisonError.clear(); }
void StaticData::AddToComparisonError(const char* text) {
  S().comparisonError += text != nullptr ? text : "";
  S().comparisonError += '\n';
}
const char* StaticData::GetComparisonError() { return S().comparisonError.c_str(); }

void StaticData::ResetToDefaults() {
  State& st = TheState();
  st.settings = Settings{};
  st.lithocoreJournalIndex.store(0);
  st.orbantJournalIndex.store(0);
  st.nextBodyId.store(1);
  ResetCodePositionCounts();
  // A mutex left held by an abandoned caller would refuse every later guarded call.
  st.heavyweight.clear();
  APISupport::ResetToDefaults();
  JournalReplay::ResetToDefaults();
  InterfaceManager::ResetPolicies();
}

}  // namespace ZEM
