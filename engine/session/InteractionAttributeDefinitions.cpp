// The session's kernel attribute definitions, found by name or made on first need and then
// kept, and the session's plain accessors over its settings, journal, operations and data.
#include <lithocore/lx.h>

#include "configure/base/ConfigureOptions.h"
#include "edits/Model.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "model/structure/Rule.h"
#include "session/FeatureProperties.h"
#include "session/Interaction.h"
#include "solver/apply/SolutionChangeDataRollable.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/TestAttributeCollector.h"
#include "xml/XMLData.h"

namespace ZEMUNIT015 {

namespace {

// Slots of the session's attribute-definition tags.
enum AttDefSlot : int {
  // The values index m_attributeDefinitions, so that array needs entries 0 through 7. A new
  // definition takes a fresh number: two definitions sharing a slot would both answer with the tag
  // that was stored first.
  kReferenceSlot = 0,
  kReferenceTrackingSlot = 1,
  kCoordinateSystemSlot = 2,
  kFeaturePropertiesSlot = 3,
  kBlendSlot = 4,
  kProfileEntitySlot = 5,
  kCornerSlot = 6,
  kConnectorPropertiesSlot = 7,
};

// The four-field layout the blend, coordinate-system and corner definitions share.
const int kDataFieldTypes[] = {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_integer_c,
                               LX_ATTRIB_field_real_c, LX_ATTRIB_field_string_c};
// Matched to kDataFieldTypes by position: "version" and "integers" are the two integer fields,
// "doubles" the real one and "strings" the string one. Reordering one array without the other
// would change a field's type.
const char* const kDataFieldNames[] = {"version", "integers", "doubles", "strings"};

// The toolkit's find answers only definitions the toolkit made in this kernel session; one that
// a received part brought is known to the kernel alone, and the toolkit then refuses to make
// the name again. So the kernel is asked last, or such a model's data would be unreachable.
int32_t CreateToolkitAttDef(ZEM::Version version, const KWM_ATTDEF_sf_s& definition) {
  // 0 stands for "no definition yet", and each later step runs only while the tag is still 0. If
  // all three steps leave it at 0, the caller receives 0 and must treat it as a refusal.
  int32_t attdef = 0;
  KWMUtils::AttdefFind(version, definition.name, attdef);
  if (attdef == 0) KWMUtils::AttdefCreate(version, definition, attdef);
  if (attdef == 0) attdef = LXUtils().AttdefFind(definition.name);
  return attdef;
}

// A toolkit definition of class 5801 with the four data fields.
int32_t FindOrCreateToolkitAttDef(ZEM::Version version, const char* name, const int* owners,
                                  int ownerCount, const int* fieldTypes,
                                  const char* const* fieldNames) {
  // Brace initialisation zeroes the fields that are not set below. The structure merely points at
  // the caller's arrays, which the callers here keep static.
  KWM_ATTDEF_sf_s definition{};
  definition.name = name;
  definition.attdef_class = 5801;
  definition.n_owner_classes = ownerCount;
  definition.owner_classes = owners;
  // Fixed at four, so both fieldTypes and fieldNames must hold at least four entries; there is no
  // count parameter as there is for kernel definitions.
  definition.n_fields = 4;
  definition.field_types = fieldTypes;
  definition.field_names = fieldNames;
  definition.flag = 0;
  return CreateToolkitAttDef(version, definition);
}

// A kernel definition of class 5806.
int32_t FindOrCreateKernelAttDef(LXUtils& lx, const char* name, const int* owners,
                                 int ownerCount, const int* fieldTypes,
                                 const char* const* fieldNames, int fieldCount) {
  // The name is looked up first, so a definition that the kernel already holds is reused instead
  // of being made a second time.
  const int32_t found = lx.AttdefFind(name);
  if (found != 0) return found;
  LX_ATTDEF_sf_t definition{};
  definition.name = name;
  definition.attdef_class = 5806;
  definition.n_owner_types = ownerCount;
  definition.owner_types = owners;
  definition.n_fields = fieldCount;
  definition.field_types = fieldTypes;
  definition.field_names = fieldNames;
  definition.reserved = 0;
  return lx.AttdefCreate(definition);
}

}  // namespace

// Runs make only while the slot holds 0. The first request for the blend definition finds slot 4
// at 0, runs the lambda and stores its tag; the second returns that tag without asking the toolkit
// or kernel again.
template <class Make>
int32_t Interaction::FindOrCreateAttDef(int slot, Make make) {
  // A refusal stores 0, so the next call asks again.
  if (m_attributeDefinitions[slot] == 0) m_attributeDefinitions[slot] = make();
  return m_attributeDefinitions[slot];
}

int32_t Interaction::GetBlendAttDefTag() {
  return FindOrCreateAttDef(kBlendSlot, [this] {
    static const int owners[] = {LX_CLASS_face};
    return FindOrCreateToolkitAttDef(m_version, "OBN/ZEM_BLEND", owners, 1, kDataFieldTypes,
                                     kDataFieldNames);
  });
}

// CoordinateSystem describes its own definition, so a change to its fields belongs there; this
// method supplies just the slot and the find-or-create steps.
int32_t Interaction::GetCoordinateSystemAttDefTag() {
  return FindOrCreateAttDef(kCoordinateSystemSlot, [this] {
    KWM_ATTDEF_sf_s definition{};
    CoordinateSystem::FillAttribDefinition(definition);
    return CreateToolkitAttDef(m_version, definition);
  });
}

int32_t Interaction::GetCornerAttDefTag() {
  return FindOrCreateAttDef(kCornerSlot, [this] {
    KWM_ATTDEF_sf_s definition{};
    Corner::InitAttDefDescriptor(definition);
    return CreateToolkitAttDef(m_version, definition);
  });
}

int32_t Interaction::GetConnectorPropertiesAttDefTag() {
  return FindOrCreateAttDef(kConnectorPropertiesSlot, [this] {
    static const int owners[] = {50541};
    // These names differ from kDataFieldNames but pair with the same kDataFieldTypes, so their
    // order must stay integer, integer, real, string.
    static const char* const names[] = {"version", "integer", "real", "string"};
    return FindOrCreateToolkitAttDef(m_version, "KALORIS/ZEM_CONNECTOR_PROPERTIES", owners, 1,
                                     kDataFieldTypes, names);
  });
}

int32_t Interaction::GetFeaturePropertiesAttDefTag() {
  return FindOrCreateAttDef(kFeaturePropertiesSlot, [this] {
    KWM_ATTDEF_sf_s definition{};
    DescribeFeaturePropertiesAttDef(definition);
    return CreateToolkitAttDef(m_version, definition);
  });
}

// Goes to the kernel directly, without the toolkit's find and create steps, because the definition
// comes from FindOrCreateKernelAttDef.
int32_t Interaction::GetReferenceAttDefTag() {
  // One pointer field on kernel groups: the reference and the front's session interface.
  return FindOrCreateAttDef(kReferenceSlot, [this] {
    static const int owners[] = {6005};
    static const int fieldTypes[] = {5909};
    static const char* const fieldNames[] = {"ZEMObject"};
    return FindOrCreateKernelAttDef(m_lxUtils, "OBN/ZEM_REF_DEV", owners, 1, fieldTypes,
                                    fieldNames, 1);
  });
}

int32_t Interaction::GetProfileEntityAttDefTag() {
  return FindOrCreateAttDef(kProfileEntitySlot, [this] {
    // Two owner classes are listed, and the count of 2 passed below must follow this array if it
    // changes.
    static const int owners[] = {5002, 5001};
    static const int fieldTypes[] = {LX_ATTRIB_field_integer_c};
    static const char* const fieldNames[] = {"ZEMProfileEntityMarker"};
    return FindOrCreateKernelAttDef(m_lxUtils, "KALORIS/ZEM_PROFILE_ENTITY", owners, 2,
                                    fieldTypes, fieldNames, 1);
  });
}

// The one definition here that is built by neither helper above: Model makes it, and the session
// contributes only the slot that keeps the tag.
int32_t Interaction::GetReferenceTrackingAttdef() {
  return FindOrCreateAttDef(kReferenceTrackingSlot,
                            [] { return Model::CreateReferenceTrackingAttdef(); });
}

// ---- Settings ----

bool Interaction::GetAutoRelaxOverdefined() const {
  // The setting alone is not enough. Without configure options, or under another algorithm than
  // ConfigureAlgorithm2, the answer is false even when the setting is on.
  return m_settings.autoRelaxOverdefined && m_configureOptions != nullptr &&
         m_configureOptions->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2;
}

// ---- Stored data ----

const SolutionChangeData& Interaction::GetCachedSolutionChangeData() const {
  // Static, so the reference handed out when nothing is stored outlives the call. A caller that
  // must tell "nothing stored" from "stored but empty" uses GetCopyOfCachedSolutionChangeData,
  // which returns false for the former.
  static const SolutionChangeData empty;
  return m_solutionChangeData != nullptr ? m_solutionChangeData->GetData() : empty;
}

bool Interaction::GetCopyOfCachedSolutionChangeData(SolutionChangeData& out) const {
  // On false, out keeps whatever the caller had in it.
  if (m_solutionChangeData == nullptr) return false;
  out = m_solutionChangeData->GetData();
  return true;
}

// Replaces the content of out, in a fixed order: found data, late rules, found data members, then
// rules. The pointers remain the session's objects.
void Interaction::GetAllFoundDataAndRules(std::vector<Object*>& out) const {
  out.clear();
  out.insert(out.end(), m_foundData.begin(), m_foundData.end());
  out.insert(out.end(), m_lateRules.begin(), m_lateRules.end());
  out.insert(out.end(), m_foundDataMembers.begin(), m_foundDataMembers.end());
  // Only this last list is filtered. With two found data, one late rule, no members and three
  // rules of which one is application-defined, out ends with five entries.
  for (Rule* rule : m_rules)
    if (rule != nullptr && !rule->IsApplicationDefined()) out.push_back(rule);
}

// ---- Operations and state ----

SolverOperation* Interaction::GetOperation() const {
  // IsOperationSet is asked before the manager is used, so a session without operations yields
  // null; callers must test for it.
  return IsOperationSet() ? m_operationsManager->GetFirstOperation() : nullptr;
}

ZEM::OperationType Interaction::GetOperationType() const {
  SolverOperation* operation = GetOperation();
  // The value 0 doubles as "no operation", so a caller comparing against a particular type needs
  // no separate null test.
  return operation != nullptr ? operation->GetType() : static_cast<ZEM::OperationType>(0);
}

bool Interaction::GetOperationNeutralFactorConnectors(std::vector<int32_t>& connectors) const {
  // Without operations there are no neutral-factor records to ask for.
  if (IsOperationSet()) {
    std::vector<std::pair<int32_t, double>> factors;
    m_operationsManager->GetConnectorNeutralFactors(factors);
    // Appends the connector of each pair and drops its factor. Entries the caller already had
    // stay, and they count towards the answer below.
    for (const auto& factor : factors) connectors.push_back(factor.first);
  }
  return !connectors.empty();
}

Solver* Interaction::GetSolver() const {
  // Never creates the update manager, unlike IsC2ConfigureOrPropagateInProgress, so null is an
  // ordinary answer here.
  return m_updateManager != nullptr ? m_updateManager->GetSolver() : nullptr;
}

bool Interaction::IsC2ConfigureOrPropagateInProgress() {
  // Tested before the update manager is touched, so that asking the question under another
  // algorithm does not create a manager as a side effect.
  if (m_configureOptions == nullptr ||
      m_configureOptions->GetConfigureAlgorithm() != ZEM::ConfigureAlgorithm2)
    return false;
  // A missing manager is created here, which is why the method is not const. The pointer is tested
  // again after creation because it is dereferenced next.
  if (m_updateManager == nullptr && (!CreateUpdateManager() || m_updateManager == nullptr))
    return false;
  const UpdateManagerState state = m_updateManager->GetState();
  return state == UpdateManagerStatePropagating || state == UpdateManagerStateConfiguring;
}

bool Interaction::IsSelectionEmpty() const { return m_selectionManager.IsSelectionEmpty(); }

bool Interaction::GetSnapshotRepresentation(ZEM::SnapshotRepresentation& representation) {
  // Written as a journalling text, so the session's content sits directly under the root, and
  // marked so: the text reader enters that root and finds it there.
  SnapshotXMLIO io("Interaction", true, false);
  XMLData data;
  // Copied into a local because DoIO is handed a variable it can use for reading or writing, not a
  // bare return value.
  int tag = GetTag();
  if (!io.DoIO("tag", tag)) return false;
  // The tag goes in before the content, and a failure of either returns before representation is
  // touched.
  if (!data.SaveToXML(this, io)) return false;
  std::string text;
  io.GetXMLString(text);
  representation.SetCharRep(text.c_str());
  representation.SetIsJournalling(true);
  // Comes last and decides the result, so on false the representation may already carry the text
  // and the journalling mark.
  return ExportBodyTable(io, representation);
}

// ---- Test attributes: nothing without the process-wide collector ----

bool Interaction::IsTestAttributeCollectorActive() {
  return TestAttributeCollector::GetCollector() != nullptr;
}

// Without a collector the amount is dropped and 0.0 returned. A null name is replaced before the
// call, so the collector always receives a valid string.
double Interaction::IncrementTestAttribute(const char* name, double amount) {
  TestAttributeCollector* collector = TestAttributeCollector::GetCollector();
  return collector != nullptr ? collector->IncrementTestAttribute(name != nullptr ? name : "",
                                                                  amount)
                              : 0.0;
}

namespace {

// Shared by the four overloads below; T keeps the type that the caller's overload chose, so the
// collector sees the same kind of value.
template <class T>
void InsertIntoCollector(const char* name, T value) {
  if (TestAttributeCollector* collector = TestAttributeCollector::GetCollector())
    collector->InsertTestAttribute(name != nullptr ? name : "", value);
}

}  // namespace

// This overload also keeps string literals away from the bool one, to which a pointer would
// otherwise convert silently. A null value is replaced here, a null name in InsertIntoCollector.
void Interaction::InsertTestAttribute(const char* name, const char* value) {
  InsertIntoCollector(name, value != nullptr ? value : "");
}
void Interaction::InsertTestAttribute(const char* name, int32_t value) {
  InsertIntoCollector(name, value);
}
void Interaction::InsertTestAttribute(const char* name, double value) {
  InsertIntoCollector(name, value);
}
void Interaction::InsertTestAttribute(const char* name, bool value) {
  InsertIntoCollector(name, value);
}

}  // namespace ZEMUNIT015
