/*
 * Carries the session's own state, as opposed to its objects, between an Interaction and a
 * snapshot document. The same functions serve both directions, with io.IsReading() choosing where
 * the two differ. SerializeSessionOptions moves plain settings and needs nothing else from the
 * document, while SerializeSessionData stores references to objects and bodies as ids. On a load
 * the objects and the body mapping must therefore be in place before SerializeSessionData runs.
 * Elements are opened and closed in pairs, so the position in the document stays right for
 * whatever is handled next.
 */
#include "xml/XMLDataSession.h"

#include <cmath>

#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/ZEMBody.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/objects/StructureObject.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "xml/BodyXMLIO.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kDigits = 16;
// A modelling tolerance outside this range is taken for a damaged value.
constexpr double kLargestModellingTolerance = 1.0;

// An enumeration kept in an int field of the session.
template <typename E>
bool DoIOEnumField(SnapshotXMLIO& io, const char* name, int32_t& field) {
  // The enumeration goes through a typed copy because DoIOEnum picks its texts by type. The copy
  // is stored back even when the call fails, so the field then takes whatever DoIOEnum left in it.
  auto value = static_cast<E>(field);
  const bool ok = DoIOEnum(io, name, value);
  field = static_cast<int32_t>(value);
  return ok;
}

// A double that reads as `current` when absent and keeps it when `valid` refuses the text read.
template <typename Valid>
bool DoIOCheckedDouble(SnapshotXMLIO& io, const char* name, double& field, Valid valid) {
  // The answer tells only whether the transfer worked, not whether the value was accepted. A
  // modelling tolerance read as 2.5 is refused by its test, the field keeps its old value, and the
  // result is still true, so the chain goes on.
  double value = field;
  const bool ok = io.DoIO(name, value, field, kDigits);
  if (!io.IsReading() || (ok && valid(value))) field = value;
  return ok;
}

// A switch that claims a host callback is registered: written as it stands, never read into
// the session, which has no such callback after a load.
bool DoIOCallbackFlag(SnapshotXMLIO& io, const char* name, bool field) {
  // The field comes in by value, so what a read puts into the local copy is dropped on return.
  bool value = field;
  return io.DoIO(name, value, false);
}

// Runs `step` while `chain` holds and keeps its answer in `chain`.
template <typename Step>
bool Chain(bool& chain, Step step) {
  // After the first failure the later steps do not run at all: on a read their settings keep the
  // values the session had, on a write their entries are not written.
  if (chain) chain = step();
  return chain;
}

// An empty list is written as no element, so on a read a missing element means an empty list and
// succeeds. The old list is cleared first in either case.
bool SerializeCallbackCreatedObjects(Interaction* session, SnapshotXMLIO& io,
                                     std::vector<Object*>& objects) {
  if (!io.IsReading()) {
    if (objects.empty()) return true;
    if (!io.BeginElement("CallbackCreatedObjects", -1)) return false;
    const bool ok = DoIOObjectReferenceVector(session, io, "CallbackCreatedObject", "objRef",
                                              objects);
    io.EndElement(true, true);
    return ok;
  }
  objects.clear();
  if (!io.BeginElement("CallbackCreatedObjects", -1)) return true;
  std::vector<Object*> read;
  const bool ok = DoIOObjectReferenceVector(session, io, "CallbackCreatedObject", "objRef", read);
  io.EndElement(true, true);
  // Null entries are dropped, and the objects that were read are kept even when the answer is
  // false.
  for (Object* object : read) {
    if (object != nullptr) objects.push_back(object);
  }
  return ok;
}

}  // namespace

bool DoIOStepFaceType(SnapshotXMLIO& io, const char* name, ZEM::StepFaceType& value,
                      bool* wasEmpty) {
  return DoIOEnum(io, name, value, wasEmpty);
}

// Settings run in three chains. A failure in "first" also skips everything in "rest", since "rest"
// starts from its result; the blend radius group between them has its own chain and does not
// affect the answer. On a failed read the settings already taken stay in the session.
bool SerializeSessionOptions(XMLData&, Interaction* session, SnapshotXMLIO& io,
                             bool withVersion) {
  if (session == nullptr) return false;
  Interaction& s = *session;
  Interaction::Settings& o = s.m_settings;
  const bool writing = !io.IsReading();
  bool last = false;
  if (io.BeginElement("Options", -1)) {
    bool first = true;
    Chain(first, [&] { return io.DoIO("exactDragging", o.exactDragging, true); });
    // The names cross over here: "stepFaceType" holds the dragging value and "stepFaceTypeGeneral"
    // the general one. Matching them to the fields would swap the two in existing snapshots.
    Chain(first, [&] { return DoIOStepFaceType(io, "stepFaceType", o.stepFaceTypeDragging); });
    Chain(first, [&] { return DoIOStepFaceType(io, "stepFaceTypeGeneral", o.stepFaceType); });
    Chain(first, [&] { return DoIOEnumField<ZEM::PreviewMode>(io, "previewMode", s.m_previewMode); });
    Chain(first, [&] {
      return DoIOEnumField<ZEM::SolutionDataMode>(io, "solutionDataMode", s.m_solutionDataMode);
    });
    // A write records the version regardless of withVersion; a read without it leaves the
    // session's interface version untouched.
    if (writing || withVersion) {
      Chain(first, [&] { return DoIOEnum(io, "version", s.m_interfaceVersion); });
    }
    Chain(first, [&] { return DoIOEnum(io, "growFaceType", o.growFaceType); });
    Chain(first, [&] { return io.DoIO("adaptiveLiftMode", o.adaptiveLiftMode, false); });
    // The current value doubles as the default, so a document without this entry changes nothing.
    Chain(first, [&] {
      return io.DoIO("includeMutuallyDependentBlends", o.includeMutuallyDependentBlends,
                     o.includeMutuallyDependentBlends);
    });
    // A missing or damaged tolerance keeps the session's own.
    Chain(first, [&] {
      // The test for finite values also turns away NaN and infinity; both bounds are excluded, so
      // 0 and 1.0 are refused as well.
      return DoIOCheckedDouble(io, "modellingTolerance", s.m_modellingTolerance, [](double t) {
        return std::isfinite(t) && t > 0.0 && t < kLargestModellingTolerance;
      });
    });
    Chain(first, [&] { return io.DoIO("betweenStatusChecking", o.betweenStatusChecking, false); });
    Chain(first, [&] { return io.DoIO("mergeFaces", o.mergeFaces, true); });
    Chain(first, [&] { return io.DoIO("configureSolveChecking", o.configureSolveChecking, true); });

    io.DoIO("useBlendRadiusChangeBehaviourControl", o.useBlendRadiusChangeControl, false);
    bool ratio = DoIOCheckedDouble(io, "blendRadiusChangeAutomaticRadiusRatio", s.m_radiusRatio,
                                   [](double r) { return std::isfinite(r) && r > 0.0; });
    Chain(ratio, [&] {
      return io.DoIO("positionContourFlangeBends", o.positionContourFlangeBends, false);
    });

    bool rest = first;
    Chain(rest, [&] { return DoIOEnum(io, "connectorAxisType", o.connectorAxisType); });
    Chain(rest, [&] { return DoIOEnum(io, "createFoundDataOption", o.createFoundDataOption); });
    Chain(rest, [&] {
      return DoIOEnumField<ZEM::RepairDistantClashMode>(io, "repairDistantClashMode",
                                                        s.m_repairDistantClashMode);
    });
    Chain(rest, [&] {
      return DoIOEnum(io, "discoveredCPFUpdateBehaviour", o.discoveredCPFUpdateBehaviour);
    });
    Chain(rest, [&] {
      return DoIOCallbackFlag(io, "surfaceExtensionCallBackRegistered", o.surfaceExtensionSet);
    });
    Chain(rest, [&] {
      return DoIOEnum(io, "blendRadiusChangeAutomaticType", o.blendRadiusChangeAutomaticType);
    });
    Chain(rest, [&] {
      return io.DoIO("AllowCallbackBendConstructions", o.allowCallbackBendConstructions, false);
    });
    Chain(rest, [&] {
      return DoIOCallbackFlag(io, "rpfFallbackCallbacksRegistered", o.rigidCallbacksSet);
    });
    Chain(rest, [&] {
      return io.DoIO("allowSelfCrossingProfileBodies", o.allowSelfIntersectingProfileBodies,
                     true);
    });
    Chain(rest, [&] {
      return io.DoIO("allowSmallChangeReporting", s.m_smallChangeReporting, false);
    });
    Chain(rest, [&] {
      return io.DoIO("RPFFeaturesMultibodySupportFlag", o.rpfMultibodySupport, true);
    });
    Chain(rest, [&] { return DoIOEnumField<ZEM::UpdateMethod>(io, "updateMethod", s.m_updateMethod); });
    Chain(rest, [&] {
      return DoIOEnumField<ZEM::ProfileSolverType>(io, "profileSolverType", s.m_profileSolverType);
    });
    Chain(rest, [&] {
      return DoIOEnumField<ZEM::UpdateSteppingMode>(io, "updateSteppingMode",
                                                    s.m_updateSteppingMode);
    });
    last = rest;
    io.EndElement(true, true);
  }

  bool tracking = false;
  if (io.BeginElement("TrackingManager", -1) && s.m_trackingManager != nullptr) {
    TrackingManager& manager = *s.m_trackingManager;
    bool track = manager.GetTrackChanges();
    bool merge = manager.GetMergeCallbackData();
    bool report = manager.GetReportUpdateData();
    tracking = true;
    Chain(tracking, [&] { return io.DoIO("trackChanges", track, true); });
    Chain(tracking, [&] { return io.DoIO("mergeCallbackData", merge, false); });
    Chain(tracking, [&] { return io.DoIO("reportUpdateData", report, false); });
    // The locals began as the manager's current values, so setting all three back is harmless for
    // one that a broken chain never reached.
    if (!writing) {
      manager.SetTrackChanges(track);
      manager.SetMergeCallbackData(merge);
      manager.SetReportUpdateData(report);
    }
    io.EndElement(true, true);
  }
  // Both elements count: without "TrackingManager" the answer is false even if each option was
  // read.
  return last && tracking;
}

// The steps run in a fixed order and the first failure that is checked ends the work, leaving
// earlier parts as already read or written.
bool SerializeSessionData(XMLData&, Interaction* session, SnapshotXMLIO& io) {
  if (session == nullptr) return false;
  Interaction& s = *session;
  const bool reading = io.IsReading();
  if (!s.m_relationFinder.Serialize(&io)) return false;

  // Older snapshots kept the found and created objects in the relationship finder's element.
  bool olderForm = false;
  // The test for reading comes first because BeginElement on a write would create the old element.
  if (reading && io.BeginElement("RelationshipFinder", -1)) {
    olderForm = true;
    s.m_nonPersistentObjectManager.SerializeObjects(io);
    io.EndElement(true, true);
  }
  if (!olderForm) s.m_nonPersistentObjectManager.Serialize(io);

  if (s.m_geometricFindOptions == nullptr || !s.m_geometricFindOptions->Serialize(io)) {
    return false;
  }
  if (s.m_configureOptions == nullptr || !s.m_configureOptions->Serialize(io)) return false;
  // An empty selection has no element either way.
  const bool selection = reading ? io.GetChildElementCount("SelectedReferences") > 0
                                 : !s.m_selectionManager.IsSelectionEmpty();
  if (selection && !s.m_selectionManager.Serialize(io)) return false;

  if (!SerializeCallbackCreatedObjects(session, io, s.m_callbackCreatedObjects)) return false;

  // Rigid object groups, one entry per top-level structure object.
  if (!reading) {
    if (!io.BeginElement("RigidObjectGroupsData", -1)) return false;
    bool ok = true;
    for (auto& [id, entry] : s.m_rigidObjectGroups) {
      if (!ok || !io.BeginElement("RigidObjectGroupsDataElement", -1)) {
        ok = false;
        break;
      }
      // Id 0 stands for an entry without a parent.
      int parent = entry.first != nullptr ? entry.first->GetEntityId() : 0;
      ok = io.DoIOIDReference("TopLevelParent", parent);
      for (std::vector<Object*>& group : entry.second) {
        if (!ok || !io.BeginElement("RigidGroup", -1)) break;
        ok = DoIOObjectReferenceVector(session, io, "RigidGroupElement", "referenceRef", group);
        io.EndElement(true, true);
      }
      io.EndElement(true, true);
    }
    io.EndElement(true, true);
    if (!ok) return false;
  } else {
    // Cleared before looking for the element, so a document without one leaves no groups and is
    // not a failure.
    s.m_rigidObjectGroups.clear();
    if (io.BeginElement("RigidObjectGroupsData", -1)) {
      bool ok = true;
      while (ok && io.BeginElement("RigidObjectGroupsDataElement", -1)) {
        int parentId = 0;
        io.DoIOIDReference("TopLevelParent", parentId);
        auto* parent =
            dynamic_cast<StructureObject*>(SnapshotXMLIO::FindEntityById(session, parentId));
        // An id that leads to no object, or to one that is not a StructureObject, drops the whole
        // entry without failing the load.
        if (parent != nullptr) {
          auto& entry = s.m_rigidObjectGroups[parent->GetEntityId()];
          // Starts the entry afresh: if two elements name the same parent, the later one replaces
          // the groups of the earlier.
          entry = {parent, {}};
          while (ok && io.BeginElement("RigidGroup", -1)) {
            std::vector<Reference*> references;
            ok = DoIOObjectReferenceVector(session, io, "RigidGroupElement", "referenceRef",
                                           references);
            entry.second.emplace_back(references.begin(), references.end());
            io.EndElement(true, true);
          }
        }
        io.EndElement(true, true);
      }
      io.EndElement(true, true);
      if (!ok) return false;
    }
  }

  // The body owning the session's created geometry.
  if (!reading) {
    // Tag 0 means there is no such body, and then no element is written. A body that does exist
    // but has no mapped ids fails the save, unlike created geometry below.
    if (s.m_geometryHolderBody.GetTag() != 0) {
      int bodyId = 0;
      int bodyIndex = 0;
      if (!XMLObjectFindMappedIds(io, s.m_geometryHolderBody.GetTag(), bodyId, bodyIndex) ||
          !io.BeginElement("GeometryOwningBody", -1)) {
        return false;
      }
      const bool ok = io.DoIO("bodyId", bodyId) && io.DoIO("bodyIndex", bodyIndex);
      io.EndElement(true, true);
      if (!ok) return false;
    }
  } else if (io.BeginElement("GeometryOwningBody", -1)) {
    int bodyId = 0;
    int bodyIndex = 0;
    io.DoIO("bodyId", bodyId);
    io.DoIO("bodyIndex", bodyIndex);
    io.EndElement(true, true);
    const int32_t tag = XMLObjectFindMappedTag(io, bodyId, bodyIndex, nullptr);
    // The element promised a body, so one that cannot be mapped back fails the load.
    if (tag == 0) return false;
    s.m_geometryHolderBody = ZEMBody(tag);
  }

  // The geometry the session created.
  LXUtils& lx = s.m_lxUtils;
  if (!reading) {
    if (s.m_createdGeometries.empty()) return true;
    // Geometry on a body the document does not hold cannot be found again: it is left out and
    // does not fail the save, whatever its place in the set; "count" is what was written.
    std::vector<std::pair<int32_t, std::pair<int, int>>> found;
    for (int32_t geometry : s.m_createdGeometries) {
      const ZEMBody owner = ZEMBody::FromEntity(geometry);
      int partRef = 0;
      int bodyIndex = 0;
      // Geometry on a body is located through that body's tag, loose geometry through its own.
      // With three in the set and one on an unmapped body, "count" becomes 2.
      if (XMLObjectFindMappedIds(io, owner.IsBody() ? owner.GetTag() : geometry, partRef,
                                 bodyIndex)) {
        found.push_back({geometry, {partRef, bodyIndex}});
      }
    }
    if (!io.BeginElement("CreatedGeometries", -1)) return false;
    int count = static_cast<int>(found.size());
    bool ok = io.DoIO("count", count);
    for (auto& [geometry, ids] : found) {
      if (!ok) break;
      const bool loose = !ZEMBody::FromEntity(geometry).IsBody();
      auto& [partRef, bodyIndex] = ids;
      if (!io.BeginElement("Geometry", -1)) {
        ok = false;
        break;
      }
      if (partRef != 0) io.DoIOIDReference("partRef", partRef);
      if (bodyIndex != 0) io.DoIO("bodyIndex", bodyIndex);
      io.DoIO("class", EnumToText(GetKernelClassNames(), lx.EntityAskClass(geometry)));
      // Only geometry on a body needs an identifier to be picked out again; loose geometry is
      // mapped directly.
      int identifier = loose ? 0 : lx.EntityAskIdentifier(geometry);
      if (identifier != 0) io.DoIO("entityID", identifier);
      io.EndElement(true, true);
    }
    io.EndElement(true, true);
    return ok;
  }
  if (!io.BeginElement("CreatedGeometries", -1)) return true;
  int count = 0;
  io.DoIO("count", count);
  // Ends at "count" or at the first missing "Geometry", whichever comes first: a count of 3 with
  // two elements reads two and still succeeds.
  for (int i = 0; i < count && io.BeginElement("Geometry", -1); ++i) {
    int partRef = 0;
    int bodyIndex = 0;
    io.DoIOIDReference("partRef", partRef);
    io.DoIO("bodyIndex", bodyIndex);
    bool isVirtual = false;
    const int32_t tag = XMLObjectFindMappedTag(io, partRef, bodyIndex, &isVirtual);
    // For a virtual entry the mapped tag is the geometry itself; otherwise it is the body, which
    // is then searched by class and identifier.
    int32_t geometry = isVirtual ? tag : 0;
    if (!isVirtual && tag != 0) {
      std::string className;
      int identifier = 0;
      io.DoIO("class", className);
      io.DoIO("entityID", identifier);
      const int32_t classCode = TextToEnum(GetKernelClassNames(), nullptr, className.c_str());
      geometry = FindEntityByIdent(ZEMBody(tag), classCode, identifier);
    }
    // Geometry that cannot be found again is left out without failing the load.
    if (geometry != 0) s.m_createdGeometries.insert(geometry);
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  return true;
}

}  // namespace ZEMUNIT015
