// The conditions that the model's structures give: pattern occurrences, plates, contour-flange
// rows and columns, slot/dogs, and what the mirror manager says of mirrors, patterns and the
// rigid groups structures imply.
#include <kwm/kwm.h>

#include <algorithm>
#include <set>

#include "configure/base/ConfigureManagerBase.h"
#include "finders/patterns/Slotdog.h"
#include "finders/support/MirrorManager.h"
#include "finders/support/RedundantDataManager.h"
#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/Pattern.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {
constexpr int kRigidFeatureConstraining = 2;

ConfigureManagerBase* ConfigureOf(Interaction* session) {
  UpdateManager* update = session != nullptr ? session->GetUpdateManager() : nullptr;
  return update != nullptr ? update->GetConfigureManager() : nullptr;
}

MirrorManager* MirrorManagerOf(Interaction* session) {
  ConfigureManagerBase* configure = ConfigureOf(session);
  return configure != nullptr ? configure->GetMirrorManager() : nullptr;
}

// Keeps the order of the tags and any repeats, and gives each pair the same instance; the callers
// pass the seed's.
std::vector<RefDefPair> PairedWith(const std::vector<int32_t>& tags, Instance* instance) {
  std::vector<RefDefPair> pairs;
  pairs.reserve(tags.size());
  for (int32_t tag : tags) pairs.emplace_back(tag, instance);
  return pairs;
}

RedundantCondition* ValidForAll(RedundantCondition* condition) {
  condition->SetValidForAllTypes();
  return condition;
}

}  // namespace

// Takes a face or a profile or sketch edge as seed; other seeds add nothing. The patterns found
// for it start a list, an entry may give way to its parent, and
// CreateRedundantConditionSubsetsForPattern divides the resulting pattern's faces into the subsets
// of one condition. The conditions are allocated here and handed over through result; nothing here
// deletes them.
void RedundantDataManager::CreateRedundantConditionsForPatterns(const RefDefPair& seed,
                                                                Conditions& result) {
  if (m_interaction == nullptr) return;
  const bool face = m_interaction->GetLXUtils().EntityIsFace(seed.first);
  if (!face && !m_interaction->EntityIsProfileOrSketchEdge(seed.first)) return;
  std::vector<Pattern*> patterns;
  m_interaction->FindPatternsByFace(seed.first, patterns);
  // A face without patterns may still belong to the auxiliary body of a rigid feature, so its
  // parent body is looked up instead; an edge does not take this route. An empty map stands for
  // one not filled yet.
  if (patterns.empty() && face && !m_interaction->GetCoordinateSystems().empty()) {
    if (m_bodyPatterns.empty()) FillPatternsByAuxiliaryBody();
    const auto entry = m_bodyPatterns.find(m_interaction->EntityGetParentBody(seed.first));
    if (entry != m_bodyPatterns.end())
      patterns.insert(patterns.end(), entry->second.begin(), entry->second.end());
  }
  if (patterns.empty()) return;

  // The list grows while it is worked through: leaf-shape changes bring their relatives.
  std::vector<StructureObject*> list(patterns.begin(), patterns.end());
  // Relatives join the list only when they are new to this set. Without it a leaf-shape parent and
  // its children would keep adding each other and the loop would not end.
  std::set<StructureObject*, TaggedEntityPtrLessThan> visited;
  // Counted by index because push_back in the body can reallocate the list and invalidate
  // iterators.
  for (size_t index = 0; index < list.size(); ++index) {
    StructureObject* entry = list[index];
    if (entry == nullptr) continue;
    StructureObject* target = entry;
    bool containsStructures = false, leafShapeChange = false;
    // A parentless entry of this member type counts as containing structures. Only if it also
    // changes the leaf shape are its children queued, one from each group, to get conditions of
    // their own.
    if (entry->GetStructureObjectParents().empty() && entry->GetMemberObjectType() == 1) {
      containsStructures = true;
      if (entry->GetStructureObjectBehaviour().first ==
          ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
        leafShapeChange = true;
        for (const std::vector<Object*>& group : entry->GetStructureMembers()) {
          if (group.size() != 1) {
            Assertions::Check(false, "a pattern of patterns holds one child per occurrence");
            continue;
          }
          StructureObject* child = StructureObject::AsStructureObject(group.front());
          if (child != nullptr && visited.insert(child).second) list.push_back(child);
        }
      }
    }
    // A leaf-shape parent is queued as a further entry and leaves the target alone. Any other
    // parent takes the entry's place as target, and among several of those the last one wins.
    for (StructureObject* parent : entry->GetStructureObjectParents()) {
      if (parent == nullptr) continue;
      if (parent->GetStructureObjectBehaviour().first ==
          ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
        leafShapeChange = true;
        if (visited.insert(parent).second) list.push_back(parent);
      } else {
        target = parent;
        containsStructures = true;
      }
    }
    auto* pattern = dynamic_cast<Pattern*>(target);
    RedundantCondition::Subsets subsets;
    int32_t preferred = -1;
    if (pattern != nullptr)
      CreateRedundantConditionSubsetsForPattern(seed, pattern, containsStructures, leafShapeChange,
                                                subsets, preferred);
    if (subsets.empty()) return;
    // With structures involved the condition names no preferred subset, even when the most
    // complete occurrence was put first.
    result.push_back(ValidForAll(new RedundantCondition(
        RedundantConditionTypePatternOccurrences, subsets, containsStructures ? -1 : preferred)));
    visited.insert(target);
  }
}

// Maps an auxiliary body to the patterns that hold topology of the rigid feature behind it. Needs
// m_interaction, which the caller has tested. Systems that share a body add to the same entry.
void RedundantDataManager::FillPatternsByAuxiliaryBody() {
  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  for (CoordinateSystem* system : m_interaction->GetCoordinateSystems()) {
    if (system == nullptr) continue;
    const ZEMBody auxiliary = system->GetAuxiliaryBody();
    if (!auxiliary.IsValid()) continue;
    int constraining = 0;
    if (!system->GetConstrainingData(constraining) || constraining != kRigidFeatureConstraining)
      continue;
    const int32_t feature = system->GetCoordinateSystemEntity();
    if (KWMUtils::FeatAskType(version, feature) != KWM_feat_rigid_c) continue;
    std::vector<int32_t> topols;
    if (FeatureMultipleBodyParameters* params =
            m_interaction->GetFeatureMultipleBodyParameters(feature))
      KWMUtils::FeatAskTopolsCallback(version, feature, *params, topols);
    std::vector<Pattern*> own;
    for (int32_t topol : topols) {
      std::vector<Pattern*> found;
      m_interaction->FindPatternsByFace(topol, found);
      for (Pattern* pattern : found)
        if (std::find(own.begin(), own.end(), pattern) == own.end()) own.push_back(pattern);
    }
    // The entry is made even when no pattern was found. The map is then no longer empty, and the
    // next seed does not start the fill again.
    std::vector<Pattern*>& entry = m_bodyPatterns[auxiliary];
    entry.insert(entry.end(), own.begin(), own.end());
  }
}

// Decides how finely the occurrences are divided. Rigid ones give a subset per face. Otherwise the
// most complete occurrence stays whole and comes first while the rest go face by face; if there is
// none, each occurrence stays whole. Example: occurrences 0, 1 and 2 have faces a and b, no rigid
// features, and 1 is the most complete. The subsets become {a1, b1}, {a0}, {b0}, {a2}, {b2}, and
// preferred is 0.
void RedundantDataManager::CreateRedundantConditionSubsetsForPattern(
    const RefDefPair& seed, Pattern* pattern, bool containsStructures, bool leafShapeChange,
    RedundantCondition::Subsets& subsets, int32_t& preferred) {
  preferred = -1;
  // A pattern that contains structures is treated as rigid too, unless a leaf-shape change is
  // involved.
  const bool rigid = pattern->GetRigidOccurrences() || (containsStructures && !leafShapeChange);
  if (!rigid) preferred = pattern->GetMostCompleteOccurrence(0);
  std::vector<int> occurrences;
  pattern->GetUsedOccurrenceIndices(occurrences);
  // The occurrence number is kept apart because preferred turns into a subset index inside the
  // loop, while later occurrences must still be compared with the number.
  const int chosen = preferred;
  for (int occurrence : occurrences) {
    if (pattern->IsOccurrenceMissing(occurrence)) continue;
    std::vector<Reference*> faces;
    pattern->GetFilteredFacesFromOccurrence(occurrence, faces);
    std::vector<int32_t> tags;
    // Lives for one occurrence: a feature adds its system's entities once there, however many of
    // its faces are met, and adds them again for the next occurrence.
    std::set<int32_t> featuresMet;
    for (Reference* face : faces) {
      if (face == nullptr) continue;
      tags.push_back(face->GetEntityTag());
      // A rigid feature's coordinate system travels with the occurrence.
      const int32_t feature = m_interaction->TopolGetRigidFeature(face->GetEntityTag());
      if (feature == 0 || !featuresMet.insert(feature).second) continue;
      if (CoordinateSystem* system = m_interaction->FindCoordinateSystem(feature, nullptr)) {
        system->AppendReferenceEntities(tags);
        system->AppendAuxiliaryBodyFaces(tags);
      }
    }
    const std::vector<RefDefPair> pairs = PairedWith(tags, seed.second);
    if (rigid || (chosen >= 0 && occurrence != chosen)) {
      for (const RefDefPair& pair : pairs) subsets.push_back({pair});
    } else if (occurrence == chosen) {
      // Going in front moves the subsets already there back by one, so index 0 holds wherever this
      // occurrence stands in the order.
      subsets.insert(subsets.begin(), pairs);
      preferred = 0;
    } else {
      subsets.push_back(pairs);
    }
  }
}

// Gives two conditions for the plate of the seed face: the layer faces as one group, and the
// border and layer faces as two. A failed query empties its list, so nothing it left behind is
// used; the conditions are still made, with an empty group.
void RedundantDataManager::CreateRedundantConditionsForPlates(const RefDefPair& seed,
                                                              Conditions& result) {
  if (m_interaction == nullptr || !m_interaction->GetLXUtils().EntityIsFace(seed.first)) return;
  const int32_t plate = m_interaction->FaceGetPlate(seed.first);
  if (plate == 0) return;
  const ZEM::Version version = m_interaction->GetInterfaceVersion();
  std::vector<int32_t> layer, border;
  ZEM::ResultType status = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskLayerFaces(version, plate, layer, &status);
  if (status != ZEM::ResultTypeSuccess) layer.clear();
  // Reset so that a failed layer query does not empty the border list as well.
  status = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskBorderFaces(version, plate, &border, &status);
  if (status != ZEM::ResultTypeSuccess) border.clear();
  const std::vector<RefDefPair> layerPairs = PairedWith(layer, seed.second);
  result.push_back(
      ValidForAll(new RedundantCondition(RedundantConditionTypePlateLayerFaces, layerPairs, -1)));
  auto* borders = new RedundantCondition(
      RedundantConditionTypePlateBorderFaces,
      RedundantCondition::Subsets{PairedWith(border, seed.second), layerPairs}, -1);
  borders->SetValidForType(ZEM::GeometricFindRelationshipTypeSameDirection);
  borders->SetValidForType(ZEM::GeometricFindRelationshipTypePerpendicular);
  result.push_back(borders);
}

// The seed is not looked at: the session's contour flanges are gone through on each call, and the
// edit type of a flange decides whether its rows or its columns form the groups.
void RedundantDataManager::CreateRedundantConditionsForContourFlanges(const RefDefPair&,
                                                                      Conditions& result) {
  if (m_interaction == nullptr || m_interaction->GetContourFlanges().empty()) return;
  ConfigureManagerBase* configure = ConfigureOf(m_interaction);
  if (configure == nullptr) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  for (ContourFlange* flange : m_interaction->GetContourFlanges()) {
    if (flange == nullptr) continue;
    const bool singleBase = flange->IsSingleBasePlateContourFlange();
    const int editType = static_cast<int>(configure->GetContourFlangeEditType(flange));
    switch (editType) {
      case 0: {
        const int rows = flange->GetNumRows();
        // Runs to the row count inclusive, so a flange with 3 rows gives 4 conditions, for rows 0
        // to 3.
        for (int row = 0; row <= rows; ++row) {
          std::vector<RefDefPair> pairs;
          flange->InsertRowRDPs(row, pairs);
          result.push_back(
              ValidForAll(new RedundantCondition(RedundantConditionTypeContourFlange, pairs, -1)));
        }
        break;
      }
      case 1: {
        // Rows as groups; a row leaving the flange plane leads, the others go one by one.
        int leading = singleBase ? 0 : -1;
        Vec position;
        Dir normal;
        if (!singleBase) flange->CalculateContourFlangePlane(position, normal);
        const int rows = flange->GetNumRows();
        RedundantCondition::Subsets rowPairs;
        for (int row = 0; row < rows; ++row) {
          rowPairs.emplace_back();
          flange->InsertRowRDPs(row, rowPairs.back());
          Dir rowNormal;
          if (leading == -1 && !rowPairs.back().empty() &&
              lx.FaceAskPlaneNormal(rowPairs.back().front().first, rowNormal, nullptr) &&
              !Dir::IsParallel(rowNormal, normal))
            leading = row;
        }
        if (!singleBase) {
          rowPairs.emplace_back();
          flange->InsertBasePlateRDPs(rowPairs.back());
        }
        rowPairs.emplace_back();
        flange->InsertRowRDPs(rows, rowPairs.back());
        RedundantCondition::Subsets subsets;
        // Example: 3 rows, no single base plate, row 1 leading. rowPairs holds rows 0, 1 and 2,
        // the base plate and row 3; the subsets are row 1 whole, then the pairs of the other four
        // groups one at a time. Without a leading row the five groups stay whole.
        if (leading < 0) {
          subsets = rowPairs;
        } else {
          subsets.push_back(rowPairs[leading]);
          for (size_t row = 0; row < rowPairs.size(); ++row)
            if (static_cast<int>(row) != leading)
              for (const RefDefPair& pair : rowPairs[row]) subsets.push_back({pair});
        }
        result.push_back(
            ValidForAll(new RedundantCondition(RedundantConditionTypeContourFlange, subsets, -1)));
        break;
      }
      case 2: {
        std::vector<RefDefPair> pairs;
        const int columns = flange->GetNumColumns();
        // The columns share one group. With a single base plate the last argument is true for
        // column 0 alone, otherwise for each column.
        for (int column = 0; column < columns; ++column)
          flange->InsertColumnRDPs(column, pairs, true, column == 0 || !singleBase);
        result.push_back(
            ValidForAll(new RedundantCondition(RedundantConditionTypeContourFlange, pairs, -1)));
        break;
      }
      default:
        Assertions::Check(editType <= 3, "a contour flange edit type beyond the known ones");
        break;
    }
  }
}

// The faces of the slotdogs found at the seed form one group together, not one per slotdog. A face
// that two of them report is listed twice.
void RedundantDataManager::CreateRedundantConditionsForSlotdogs(const RefDefPair& seed,
                                                                Conditions& result) {
  if (m_interaction == nullptr) return;
  std::vector<Slotdog> slotdogs;
  if (m_interaction->FaceFindSlotdogs(seed.first, slotdogs) < 1) return;
  std::vector<int32_t> faces;
  for (const Slotdog& slotdog : slotdogs) {
    std::vector<int32_t> own;
    slotdog.GetAllFaces(own);
    faces.insert(faces.end(), own.begin(), own.end());
  }
  auto* condition =
      new RedundantCondition(RedundantConditionTypeSlotdogs, PairedWith(faces, seed.second), -1);
  condition->SetValidForAllTypes();
  // Has to follow the marking for all types, which would otherwise take the exclusion back.
  condition->SetUnvalidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
  result.push_back(condition);
}

void RedundantDataManager::CreateRedundantConditionsForMirrorSidesAndPatternOccurrences(
    const RefDefPair& seed, Conditions& result) {
  MirrorManager* mirrors = MirrorManagerOf(m_interaction);
  if (mirrors == nullptr) return;
  std::vector<StructureObject::RCDataForStructureObject> data;
  mirrors->GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(
      seed, data, m_mirrorDataDelivered);
  // An item is a list of groups and becomes one condition; fewer than two groups leave nothing to
  // tell apart.
  for (const StructureObject::RCDataForStructureObject& item : data)
    if (item.size() > 1)
      result.push_back(ValidForAll(new RedundantCondition(
          RedundantConditionTypeMirrorSidesAndPatternOccurrences, item, -1)));
}

void RedundantDataManager::CreateRedundantConditionsForImpliedRigidGroups(const RefDefPair& seed,
                                                                          Conditions& result) {
  MirrorManager* mirrors = MirrorManagerOf(m_interaction);
  if (mirrors == nullptr) return;
  StructureObject::RCDataForStructureObject data;
  mirrors->GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(seed, data);
  // Here the single group itself is passed on, and it needs at least two members. Data with no
  // group or with several gives no condition.
  if (data.size() == 1 && data.front().size() > 1)
    result.push_back(ValidForAll(
        new RedundantCondition(RedundantConditionTypeImpliedRigidGroups, data.front(), -1)));
}

}  // namespace ZEMUNIT015
