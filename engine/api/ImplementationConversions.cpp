// Conversions between the front's arrays and records and the engine's objects, shared by entry
// points of several families.
#include <zem/CloneFeatureData.h>

#include <algorithm>

#include "api/Implementation.h"
#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneSignatureUnit.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/support/IntArrays.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "model/base/Object.h"
#include "model/base/Part.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Copies the tags from index from onward. {40, 7, 8} from 1 gives {7, 8}; a from at or past the
// size gives an empty vector.
std::vector<int> ToVector(const ZEM::Array<int>& tags, int from) {
  std::vector<int> out;
  for (int i = from; i < tags.GetSize(); ++i) out.push_back(tags[i]);
  return out;
}

}  // namespace

// Builds a new unit from the front's record. Every refusal comes before the allocation, so on
// false *unit is untouched. On true it points to a new object that nothing here keeps, so holding
// and releasing it is up to the caller.
bool ImplementationBase::CloneFeatureDataToUnit(const ZEM::CloneFeatureData* data,
                                                CloneFeatureDataUnit** unit) {
  if (data == nullptr || unit == nullptr) return false;
  std::vector<CloneFeatureDataUnit::FacePair> faces;
  for (int i = 0; i < data->GetFaces().GetSize(); ++i) faces.emplace_back(data->GetFaces()[i], 0);
  double origin[3], xAxis[3], zAxis[3];
  data->GetOrigin(origin);
  data->GetXAxis(xAxis);
  data->GetZAxis(zAxis);
  const Vec x(xAxis[0], xAxis[1], xAxis[2]), z(zAxis[0], zAxis[1], zAxis[2]);
  // An axis of zero length has no direction, so it is refused before a Dir is made from it below.
  if (DoubleIsZero(Vec::Length(x)) || DoubleIsZero(Vec::Length(z))) return false;
  std::vector<Dir> xDirections;
  const ZEM::Array<ZEM::Direction>& directions = data->GetXDirections();
  for (int i = 0; i < directions.GetSize(); ++i)
    xDirections.emplace_back(Vec(directions[i].GetX(), directions[i].GetY(), directions[i].GetZ()));
  std::vector<std::vector<int>> maps;
  const ZEM::Array<ZEM::Array<int>>& faceMaps = data->GetFaceMaps();
  // Index 0 keeps the whole map; unlike a finder scope, a face map has no leading tag to skip.
  for (int i = 0; i < faceMaps.GetSize(); ++i) maps.push_back(ToVector(faceMaps[i], 0));
  std::vector<Xform> transforms;
  const ZEM::Array<ZEM::Double4x4>& matrices = data->GetTransforms();
  for (int i = 0; i < matrices.GetSize(); ++i)
    transforms.push_back(Xform::FromMatrix4x4(matrices[i].GetData()));
  *unit = new CloneFeatureDataUnit(
      faces, Vec(origin[0], origin[1], origin[2]), Dir(z), Dir(x),
      new CloneSignatureUnit(data->GetCloneSignature().GetCloneSignatureGroupIdentifier()),
      xDirections, maps, transforms);
  return true;
}

// Compares regardless of the order of the groups and of the elements within a group. With A {5, 6}
// and orientations {0, 1}, B {6, 5} matches with {1, 0}: 6 is at p 0 and q 1, both 1, and 5 is at
// p 1 and q 0, both 0.
bool ImplementationBase::CompareUndersAndOrientations(const std::vector<std::vector<int>>& groupsA,
                                                      const std::vector<int>& orientationsA,
                                                      const std::vector<std::vector<int>>& groupsB,
                                                      const std::vector<int>& orientationsB) {
  if (groupsA.size() != groupsB.size() || orientationsA.size() != orientationsB.size())
    return false;
  for (const std::vector<int>& groupB : groupsB) {
    const auto partner = std::find_if(groupsA.begin(), groupsA.end(), [&](const auto& groupA) {
      return groupA.size() == groupB.size() && IntArraysHaveSameElements(groupA, groupB);
    });
    if (partner == groupsA.end()) return false;
    // The two orientation lists have equal sizes by the first test, so an empty one means both are
    // empty and the groups alone decide.
    if (orientationsB.empty()) continue;
    for (size_t p = 0; p < groupB.size(); ++p) {
      // The position of the same element in the partner group. The partner was chosen for having
      // the same elements, so the search is expected to hit.
      const size_t q = static_cast<size_t>(
          std::find(partner->begin(), partner->end(), groupB[p]) - partner->begin());
      // A position past the orientations has none to agree with.
      if (p >= orientationsB.size() || q >= orientationsA.size()) return false;
      if (orientationsB[p] != orientationsA[q]) return false;
    }
  }
  return true;
}

// Each scope is one owner tag followed by the tags of entities in it: {40, 7, 8} adds 7 and 8
// under owner 40. Without a session the input is left as it was.
void ImplementationBase::ConvertFinderScopes(Interaction* session,
                                             const ZEM::Array<ZEM::Array<int>>& scopes,
                                             RelationFinderInputData& input) {
  if (session == nullptr) return;
  TagManager* tags = session->GetTagManager();
  for (int i = 0; i < scopes.GetSize(); ++i) {
    const ZEM::Array<int>& scope = scopes[i];
    // An empty scope has no owner to read, so scope[0] must not be reached.
    if (scope.GetSize() == 0) continue;
    const int owner = scope[0];
    const std::vector<int> entities = ToVector(scope, 1);
    TaggedEntity* object = tags != nullptr ? tags->FindTaggedEntityFromTag(owner) : nullptr;
    // The object type is tested before the static_cast, which would not notice a wrong class by
    // itself.
    if (object != nullptr && object->GetObjectType() == ZEM::ObjectTypeInstance) {
      input.AddEntities(static_cast<Instance*>(object), entities);
    } else if (object != nullptr && object->GetObjectType() == ZEM::ObjectTypePart) {
      input.AddEntities(ZEMPart(static_cast<Part*>(object)), entities);
    } else {
      // Taken both when the tag is not found and when it names another kind of object. The tag is
      // then read as a kernel body, and the entities go under that body's parent.
      input.AddEntities(session->GetParentBody(ZEMBody(owner), nullptr), entities);
    }
  }
}

void ImplementationBase::ConvertObjectVectorsToTagArrays(
    const std::vector<std::vector<Object*>>& groups, ZEM::Array<ZEM::Array<int>>& out) {
  out.RemoveAll();
  for (const std::vector<Object*>& group : groups) {
    ZEM::Array<int> tags;
    ConvertObjectsToTags(group, tags);
    out.Add(tags);
  }
}

void ImplementationBase::ConvertObjectsToTags(const std::vector<Object*>& objects,
                                              ZEM::Array<int>& out) {
  out.RemoveAll();
  // A null object becomes 0 and is not skipped, so tag i still belongs to object i.
  for (const Object* object : objects) out.Add(object != nullptr ? object->GetTag() : 0);
}

// Not an exact inverse of ConvertObjectVectorsToTagArrays. A tag that finds no Object is dropped,
// so {12, 99, 14} with 99 unknown gives two objects and positions inside the group shift. The
// groups themselves keep their number and order, and without a session all of them come out empty.
void ImplementationBase::ConvertTagArraysToObjectVectors(Interaction* session,
                                                         const ZEM::Array<ZEM::Array<int>>& tags,
                                                         std::vector<std::vector<Object*>>& out) {
  out.clear();
  TagManager* manager = session != nullptr ? session->GetTagManager() : nullptr;
  for (int i = 0; i < tags.GetSize(); ++i) {
    std::vector<Object*>& objects = out.emplace_back();
    for (int k = 0; k < tags[i].GetSize(); ++k) {
      TaggedEntity* entity = manager != nullptr ? manager->FindTaggedEntityFromTag(tags[i][k]) : nullptr;
      // The dynamic_cast answers null for a null entity as well as for one that is not an Object,
      // so this single test covers both.
      if (auto* object = dynamic_cast<Object*>(entity)) objects.push_back(object);
    }
  }
}

}  // namespace ZEMUNIT015
