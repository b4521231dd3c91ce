// Where an entity sits in the face patterns of the session: its pattern positions (pattern,
// occurrence, face or axis), folded into the parent's position for patterns of patterns, and
// the positions that move together with a given one.
#include <algorithm>

#include "configure/manager2/ConfigureManager2.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "session/Interaction.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kFacesMemberKind = 0;
constexpr int kPatternsMemberKind = 1;

// The centre occurrence of the solver's star of the pattern; 0 without one.
int CentreOccurrenceOfPattern(Solver* solver, Pattern* pattern) {
  EntityPatternStarBase* star = solver != nullptr ? solver->GetEntityPatternStar(pattern) : nullptr;
  return star != nullptr ? star->GetCentreOccurrenceNum() : 0;
}

}  // namespace

bool ConfigureManager2::IsAxisReferenceOfPattern(int tag, Pattern* pattern) {
  if (pattern == nullptr) return false;
  std::vector<Reference*> defining;
  pattern->AppendDefiningReferences(defining);
  return std::any_of(defining.begin(), defining.end(), [tag](Reference* reference) {
    return reference != nullptr && reference->GetEntityTag() == tag;
  });
}

int ConfigureManager2::GetPatternChildOccurrenceIndex(const StructureObject* parent,
                                                      const Object* child) {
  if (parent == nullptr) return -1;
  const std::vector<std::vector<Object*>>& groups = parent->GetStructureMembers();
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].size() == 1 && groups[i][0] == child) return static_cast<int>(i);
  return -1;
}

bool ConfigureManager2::GetPatternOccurrenceOfEntity(Pattern* pattern, int tag, int& occurrence,
                                                     int& face, bool find) {
  DeterminePatternBehaviour({RefDefPair(tag, nullptr)});
  if (pattern == nullptr) return false;
  face = -1;
  occurrence = pattern->FindOccurrenceFromTag(tag, &face, find);
  return occurrence != -1;
}

int ConfigureManager2::GetPatternPositionsOfEntity(int tag, PatternPositionSet& positions,
                                                   std::vector<Pattern*>& handledElsewhere,
                                                   bool find) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(tag, nullptr, references);
  if (references.size() != 1) return static_cast<int>(positions.size());
  DeterminePatternBehaviour({RefDefPair(tag, nullptr)});

  // Sorted by what the pattern holds and how its parent behaves.
  std::vector<Pattern*> patterns;
  references[0]->GetFilteredFacePatterns(patterns);
  std::vector<Pattern*> plain, ofPatterns, allRigid, leafShape, spacing1, spacing2;
  for (Pattern* p : patterns) {
    const int kind = p->GetMemberObjectType();
    if (kind == kPatternsMemberKind) {
      ofPatterns.push_back(p);
      continue;
    }
    if (kind != kFacesMemberKind) continue;
    if (p->GetStructureObjectParents().empty()) {
      plain.push_back(p);
      continue;
    }
    const auto [behaviour, level] = p->GetStructureObjectParents().front()->GetStructureObjectBehaviour();
    if (behaviour == ZEM::StructureObjectBehaviourTypeAllRigid)
      allRigid.push_back(p);
    else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape)
      leafShape.push_back(p);
    else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1)
      spacing1.push_back(p);
    else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 2)
      spacing2.push_back(p);
  }
  Interaction* session = GetInteraction();
  auto supported = [&](Pattern* p) {
    if (session->IsStructureSupportedForSparseSolving(p)) return true;
    handledElsewhere.push_back(p);
    return false;
  };
  // The entity's own position in p, or its axis position when it defines p.
  auto insertOwnPosition = [&](Pattern* p) {
    int occurrence = 0;
    int face = -1;
    if (GetPatternOccurrenceOfEntity(p, tag, occurrence, face, find))
      positions.insert(PatternPosition(p, occurrence, face));
    else if (IsAxisReferenceOfPattern(tag, p))
      positions.insert(PatternPosition::MakeAxisPosition(tag, p));
  };

  for (Pattern* p : plain)
    if (supported(p)) insertOwnPosition(p);

  for (Pattern* p : ofPatterns)
    if (supported(p) && IsAxisReferenceOfPattern(tag, p))
      positions.insert(PatternPosition::MakeAxisPosition(tag, p));

  handledElsewhere.insert(handledElsewhere.end(), allRigid.begin(), allRigid.end());

  // Under a parent that changes the leaf shape: the child's occurrences run on in the parent.
  for (Pattern* p : leafShape) {
    Pattern* parent = nullptr;
    if (!supported(p) || !PatternPosition::GetSingleParentPatternOfChild(p, parent)) continue;
    int occurrence = 0;
    int face = -1;
    if (GetPatternOccurrenceOfEntity(p, tag, occurrence, face, find))
      positions.insert(PatternPosition(
          parent, p->GetOccurrenceCount() * GetPatternChildOccurrenceIndex(parent, p) + occurrence,
          face));
    else if (IsAxisReferenceOfPattern(tag, p))
      positions.insert(PatternPosition::MakeAxisPosition(tag, p));
  }

  // Under a parent that spaces whole children: the child's place in the parent.
  for (Pattern* p : spacing2) {
    Pattern* parent = nullptr;
    if (!supported(p) || !PatternPosition::GetSingleParentPatternOfChild(p, parent)) continue;
    const int index = GetPatternChildOccurrenceIndex(parent, p);
    if (index >= 0) positions.insert(PatternPosition(parent, index, -1));
  }

  // Under a parent that spaces the children's occurrences: the child's place and the
  // occurrence; the child at the star's centre keeps its own positions too.
  Solver* solver = GetSolver();
  for (Pattern* p : spacing1) {
    Pattern* parent = nullptr;
    if (!supported(p) || !PatternPosition::GetSingleParentPatternOfChild(p, parent)) continue;
    const int index = GetPatternChildOccurrenceIndex(parent, p);
    int centre = -1;
    if (index >= 0) {
      int face = -1;
      const int occurrence = p->FindOccurrenceFromTag(tag, &face, find);
      if (occurrence != -1) {
        positions.insert(PatternPosition(parent, index, occurrence));
        centre = CentreOccurrenceOfPattern(solver, parent);
      }
      if (IsAxisReferenceOfPattern(tag, p)) {
        const PatternPosition axis = PatternPosition::MakeChildAxisPosition(tag, p, index, parent);
        positions.insert(axis);
        centre = CentreOccurrenceOfPattern(solver, axis.GetPattern());
      }
    }
    if (index == centre) {
      int occurrence = 0;
      int face = -1;
      if (GetPatternOccurrenceOfEntity(p, tag, occurrence, face, find))
        positions.insert(PatternPosition(p, occurrence, face));
      if (IsAxisReferenceOfPattern(tag, p))
        positions.insert(PatternPosition::MakeAxisPosition(tag, p));
    }
  }
  return static_cast<int>(positions.size());
}

bool ConfigureManager2::GetPatternPositionOfEntity(Pattern* pattern, int tag,
                                                   PatternPosition& out) {
  PatternPositionSet positions;
  std::vector<Pattern*> handledElsewhere;
  GetPatternPositionsOfEntity(tag, positions, handledElsewhere, false);
  for (const PatternPosition& position : positions) {
    if (position.GetPattern() != pattern) continue;
    out = position;
    return true;
  }
  return false;
}

int ConfigureManager2::GetRelatedPatternPositions(const PatternPosition& position,
                                                  PatternPositionSet& related) {
  Pattern* pattern = position.GetPattern();
  const int occurrence = position.GetOccurrenceIndex();
  if (pattern == nullptr) return static_cast<int>(related.size());
  if (position.IsAxisPosition()) {
    if (pattern->GetRigidOccurrences()) related.insert(position.GetFirstOccurrencePosition());
  } else if (occurrence == 0) {
    int count = pattern->GetOccurrenceCount();
    if (pattern->GetStructureObjectBehaviour().first ==
            ZEM::StructureObjectBehaviourTypeChangeLeafShape &&
        pattern->GetMemberObjectType() == kPatternsMemberKind)
      count *= position.GetChildPatternOccurrenceCount();
    for (int k = 1; k < count; ++k)
      related.insert(PatternPosition(pattern, k, position.GetFaceIndex()));
    if (position.GetFaceIndex() == -1) position.GetDefiningReferencePositions(related);
  } else if (RectangularPattern* rectangular = ObjectAs<RectangularPattern>(pattern)) {
    // The start of a row relates to the rest of its row.
    const int rowLength = rectangular->GetXCount();
    if (rowLength > 0 && occurrence % rowLength == 0)
      for (int k = occurrence + 1; k <= occurrence + rowLength - 1; ++k)
        related.insert(PatternPosition(pattern, k, position.GetFaceIndex()));
  }
  return static_cast<int>(related.size());
}

int ConfigureManager2::GetPatternCentreOccurrence(const PatternPosition& position) {
  return CentreOccurrenceOfPattern(GetSolver(), position.GetPattern());
}

Pattern* ConfigureManager2::GetPatternOfRigidFeature(int feature) {
  auto entry = m_impliedPatterns.find(feature);
  return entry != m_impliedPatterns.end() ? entry->second : nullptr;
}

int ConfigureManager2::IdentifyUserDefinedPatternOccurrences(
    const std::vector<int>& tags, std::vector<Pattern*>& patterns, std::vector<int>& occurrences,
    std::vector<std::vector<int>>& faceIndices) {
  Interaction* session = GetInteraction();
  if (session->CountUserDefinedPatterns() == 0) return 0;

  // The user-defined patterns that own the first reference of every tag.
  std::set<Pattern*, TaggedEntityPtrLessThan> candidates;
  for (size_t i = 0; i < tags.size(); ++i) {
    std::vector<Reference*> references;
    Reference::FindInteractionReferences(session, tags[i], references, false);
    if (references.empty()) {
      candidates.clear();
      break;
    }
    std::vector<Object*> owners;
    references[0]->GetObjects(owners);
    std::set<Pattern*, TaggedEntityPtrLessThan> found;
    for (Object* owner : owners)
      if (UserDefinedPattern* pattern = ObjectAs<UserDefinedPattern>(owner)) found.insert(pattern);
    if (found.empty()) break;
    if (i == 0) {
      candidates = found;
    } else {
      std::set<Pattern*, TaggedEntityPtrLessThan> common;
      for (Pattern* pattern : candidates)
        if (found.count(pattern) != 0) common.insert(pattern);
      candidates.swap(common);
    }
  }
  if (candidates.empty()) return static_cast<int>(patterns.size());

  for (Pattern* pattern : candidates) {
    if (pattern->GetRigidOccurrences()) continue;
    int common = -1;
    bool qualifies = true;
    std::vector<int> faces;
    for (int tag : tags) {
      int occurrence = -1;
      int face = -1;
      if (!pattern->GetOccurrenceIndex(tag, occurrence, &face, nullptr) ||
          (common != -1 && occurrence != common)) {
        qualifies = false;
        break;
      }
      common = occurrence;
      faces.push_back(face);
    }
    if (!qualifies) continue;
    patterns.push_back(pattern);
    occurrences.push_back(common);
    faceIndices.push_back(faces);
  }
  return static_cast<int>(patterns.size());
}

}  // namespace ZEMUNIT015
