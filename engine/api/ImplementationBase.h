// What every family of facade entry points shares: the guard that keeps an exception from
// crossing the front, the hand-over of tag lists, and the conversions several families use.
#pragma once

#include <cxxabi.h>
#include <zem/ApiDebugInformation.h>
#include <zem/Array.h>
#include <zem/BlendCapData.h>
#include <zem/BlendData.h>
#include <zem/Callbacks.h>
#include <zem/ChamferData.h>
#include <zem/CloneFeatureData.h>
#include <zem/Direction.h>
#include <zem/Double4x4.h>
#include <zem/EdgeChangeData.h>
#include <zem/EditFacePatternData.h>
#include <zem/Enums.h>
#include <zem/FeatureData.h>
#include <zem/GeometricFindData.h>
#include <zem/GeometricRelationshipData.h>
#include <zem/HoleFeatureData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/OffsetClusterData.h>
#include <zem/OffsetDirectionData.h>
#include <zem/OperationPreviewConfigureInputData.h>
#include <zem/OverdefinedRegion.h>
#include <zem/PatternData.h>
#include <zem/Position.h>
#include <zem/RectangularFacePatternBehaviourData.h>
#include <zem/ReferenceHelpData.h>
#include <zem/RelationshipMemberData.h>
#include <zem/RelationshipSymmetryData.h>
#include <zem/SessionHandle.h>
#include <zem/SmallChangeReport.h>
#include <zem/SnapshotRepresentation.h>
#include <zem/SolveInformation.h>
#include <zem/TagIndexPair.h>
#include <zem/UpdateInformation.h>

#include <cstdio>
#include <set>
#include <vector>

#include "api/CallCompletion.h"

namespace ZEM {
class CloneFeatureData;
class Interface;
}  // namespace ZEM

namespace ZEMUNIT015 {

class CloneFeatureDataUnit;
class ConfigureManagerBase;
class HoleFeatureDataUnit;
class PatternDataUnit;
class ImplementationFrame;
class Interaction;
class Mirror;
class Object;
class Reference;
class Relation;
class RelationFinderInputData;
class ImplementationBase {
 public:
  ImplementationBase() = delete;

  // The session of a call's interface object; null, with 1 stored, when no session has its tag.
  static Interaction* InterfaceSession(ZEM::Interface* iface, ZEM::ResultType* result);

  // ---- Conversions shared by several families ----
  // False, nothing made, for a null record or an axis of no length.
  static bool CloneFeatureDataToUnit(const ZEM::CloneFeatureData* data,
                                     CloneFeatureDataUnit** unit);
  // Groups match in any order and their tags in any order; orientations go with their tags.
  static bool CompareUndersAndOrientations(const std::vector<std::vector<int>>& groupsA,
                                           const std::vector<int>& orientationsA,
                                           const std::vector<std::vector<int>>& groupsB,
                                           const std::vector<int>& orientationsB);
  // Each inner array is [owner, entity tags...]: an instance, a part or any entity of a body.
  static void ConvertFinderScopes(Interaction* session, const ZEM::Array<ZEM::Array<int>>& scopes,
                                  RelationFinderInputData& input);
  static void ConvertObjectVectorsToTagArrays(const std::vector<std::vector<Object*>>& groups,
                                              ZEM::Array<ZEM::Array<int>>& out);
  static void ConvertObjectsToTags(const std::vector<Object*>& objects, ZEM::Array<int>& out);
  // Tags that name no object are skipped.
  static void ConvertTagArraysToObjectVectors(Interaction* session,
                                              const ZEM::Array<ZEM::Array<int>>& tags,
                                              std::vector<std::vector<Object*>>& out);

 protected:
  // Runs the entry point's body; an exception leaving it becomes result 5 and the neutral value.
  template <class R, class Body>
  static R Guarded(const char* name, ZEM::ResultType* result, R neutral, Body&& body) {
    CallCompletion completion(name);
    try {
      R value = body();
      completion.Completed();
      return value;
    } catch (abi::__forced_unwind&) {
      throw;  // a cancelled thread must unwind
    } catch (...) {
      std::fprintf(stderr, "ZEMUNIT015: %s ended with an exception\n", name);
      if (result != nullptr) *result = ZEM::ResultTypeFailure;
      return neutral;
    }
  }
  // The configure manager while it waits in the host's construction callback during configure;
  // null otherwise. The session's update manager is made when missing.
  static ConfigureManagerBase* ConfigureInConstructionCallback(Interaction& session);
  // The count, and the values added to the array when one is given.
  static int Hand(const std::vector<int32_t>& values, ZEM::Array<int>* out);
  // The references of the tags, in order; false, with 1 stored, at a tag naming no reference.
  static bool ReferencesOfTags(ImplementationFrame& frame, const ZEM::Array<int>& tags,
                               std::vector<Reference*>& references);
  // The count of the references, and their tags in the array, emptied first, when one is given.
  static int HandReferences(const std::vector<Reference*>& references, ZEM::Array<int>* tags);
};

}  // namespace ZEMUNIT015
