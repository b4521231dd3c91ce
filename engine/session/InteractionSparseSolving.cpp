// Whether the structures of a pattern may be solved sparsely, given what the set edit does to
// patterns: the members of a pattern edited with actions, and of a rigid pattern whose spacing
// stays fixed, are told apart from the others.
#include <algorithm>
#include <initializer_list>

#include "model/objects/Pattern.h"
#include "model/objects/StructureObject.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPattern.h"
#include "solver/operations/SolverEditPatternSpacing.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The pattern operation that comes first, when it is of one of the types.
SolverEditPatternSpacing* FirstPatternOperation(const OperationsManager* operations,
                                                std::initializer_list<ZEM::OperationType> types) {
  if (operations == nullptr) return nullptr;
  SolverOperation* first = operations->GetFirstOperation();
  if (first == nullptr || std::find(types.begin(), types.end(), first->GetType()) == types.end())
    return nullptr;
  return dynamic_cast<SolverEditPatternSpacing*>(first);
}

// The pattern itself when it stands alone; otherwise the sole object of each member group of
// its parents, which are the pattern and its siblings.
void AppendPatternMemberObjects(Pattern* pattern, std::vector<StructureObject*>& objects) {
  const std::vector<StructureObject*>& parents = pattern->GetStructureObjectParents();
  if (parents.empty()) {
    objects.push_back(pattern);
    return;
  }
  for (StructureObject* parent : parents) {
    if (parent == nullptr) continue;
    for (const std::vector<Object*>& group : parent->GetStructureMembers()) {
      // Only structure objects can be asked about; a face member never matches a structure.
      auto* structure = dynamic_cast<StructureObject*>(SoleMemberObject(group));
      if (structure != nullptr) objects.push_back(structure);
    }
  }
}

}  // namespace

Object* SoleMemberObject(const std::vector<Object*>& group) {
  Object* only = nullptr;
  for (Object* member : group) {
    if (member == nullptr) continue;
    if (only != nullptr) return nullptr;
    only = member;
  }
  return only;
}

void Interaction::GetEditPatternMemberObjects(std::vector<StructureObject*>& objects) const {
  objects.clear();
  auto* edit = dynamic_cast<SolverEditPattern*>(
      FirstPatternOperation(m_operationsManager, {ZEM::OperationTypeEditPattern}));
  if (edit == nullptr || edit->GetPattern() == nullptr) return;
  if (edit->GetPatternActions().empty() && !edit->HasGeneralCornerDependentBends()) return;
  AppendPatternMemberObjects(edit->GetPattern(), objects);
}

void Interaction::GetRigidPatternMemberObjects(std::vector<StructureObject*>& objects) const {
  objects.clear();
  SolverEditPatternSpacing* edit =
      FirstPatternOperation(m_operationsManager, {ZEM::OperationTypeEditPattern,
                                                  ZEM::OperationTypeRectangularPatternXSpacing,
                                                  ZEM::OperationTypeRectangularPatternYSpacing});
  Pattern* pattern = edit != nullptr ? edit->GetPattern() : nullptr;
  if (pattern == nullptr || !pattern->GetRigidOccurrences() ||
      pattern->GetSpacingBehaviour(nullptr) != ZEM::FacePatternSpacingBehaviourTypeFixed)
    return;
  AppendPatternMemberObjects(pattern, objects);
}

bool Interaction::IsStructureSupportedForSparseSolving(Pattern* pattern) {
  if (m_updateManager == nullptr) CreateUpdateManager();
  if (m_updateManager == nullptr || pattern == nullptr) return true;
  // A copy: the checks below must not see the parents change under them.
  std::vector<StructureObject*> structures = pattern->GetStructureObjectParents();
  if (structures.empty()) structures.push_back(pattern);
  std::vector<StructureObject*> edited;
  std::vector<StructureObject*> rigid;
  GetEditPatternMemberObjects(edited);
  GetRigidPatternMemberObjects(rigid);
  return std::all_of(structures.begin(), structures.end(), [&](StructureObject* structure) {
    return CheckPatternSupportsSparseSolving(structure, edited, rigid);
  });
}

}  // namespace ZEMUNIT015
