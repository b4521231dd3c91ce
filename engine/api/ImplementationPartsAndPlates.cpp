// The part, profile and plate rows. Plate rows pass the plate (and face arrays) through the
// input-tag processing; the toolkit wrappers store their code in the call's result.
#include <zem/APISupport.h>

#include <algorithm>
#include <vector>

#include "api/ConfigureStageTimer.h"
#include "api/ConnectorConstruction.h"
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/RunPartitionMarkedPair.h"
#include "foundation/ZEMBody.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/ZEMPart.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// A heal plane made from a host callback during configure is timed under its own stage.
constexpr int kCreateHealPlaneInConfigureStage = 180;
// The plate's offset from its second side: the toolkit's dominance option and the opposed
// alignment of the two face groups.
constexpr int32_t kPlateOffsetDominance = 50501;
constexpr int32_t kOpposedAlignment = 51120;

// The object of the tag when it is of class T; null, with nothing stored, otherwise. The part
// and profile rows use what the tag names without a code of their own for another kind.
template <class T>
T* Named(const Interaction& session, int tag) {
  const TagManager* tags = session.GetTagManager();
  return tags != nullptr ? dynamic_cast<T*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
}

// The tags of the bodies, zeros skipped when asked, replacing the array's content.
int HandBodies(const std::vector<ZEMBody>& bodies, bool skipZeros, ZEM::Array<int>& out) {
  out.RemoveAll();
  for (const ZEMBody& body : bodies)
    if (!skipZeros || body.GetTag() != 0) out.Add(body.GetTag());
  return out.GetSize();
}

template <class T>
int HandTags(const std::vector<T*>& objects, ZEM::Array<int>& out) {
  out.RemoveAll();
  for (const T* object : objects)
    out.Add(object != nullptr ? static_cast<int>(object->GetTag()) : 0);
  return out.GetSize();
}

void CopyThree(const Vec& value, double* out) {
  if (out == nullptr) return;
  out[0] = value.x;
  out[1] = value.y;
  out[2] = value.z;
}

// Every element of the array is in the side and every element of the side in the array.
bool SameSet(const std::vector<int32_t>& faces, const std::vector<int32_t>& side) {
  const auto in = [](const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  for (int32_t face : faces)
    if (!in(side, face)) return false;
  for (int32_t face : side)
    if (!in(faces, face)) return false;
  return true;
}

}  // namespace

// The list rows of a part have no result: 0, and the array untouched, without a session or part.
template <class Body>
int ImplementationPartsAndPlates::PartList(const char* name, ZEM::SessionHandle* handle, int part,
                                           Body&& body) {
  return Guarded(name, nullptr, 0, [&] {
    ImplementationFrame frame(handle);
    if (frame.GetSession() == nullptr) return 0;
    const Part* found = Named<Part>(*frame.GetSession(), part);
    return found != nullptr ? body(*found) : 0;
  });
}

// The plate rows: no session answers 5; the plate passes the input-tag processing first.
template <class R, class Body>
R ImplementationPartsAndPlates::PlateRow(const char* name, ZEM::SessionHandle* handle, int plate,
                                         ZEM::ResultType* result, R neutral, Body&& body) {
  return Guarded(name, result, neutral, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return neutral;
    frame.Inputs().ProcessInputLithocoreTags(plate);
    return body(frame, frame.GetSession());
  });
}

// ---- Parts ----

int ImplementationPartsAndPlates::PartGetBodies(ZEM::SessionHandle* handle, int part,
                                                ZEM::Array<int>& bodies) {
  return PartList("PartGetBodies", handle, part, [&](const Part& found) {
    return HandBodies(found.GetParentBodies(), true, bodies);
  });
}

int ImplementationPartsAndPlates::PartGetFeatures(ZEM::SessionHandle* handle, int part,
                                                  ZEM::Array<int>* features,
                                                  ZEM::ResultType* result) {
  return Guarded("PartGetFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    if (features != nullptr) features->RemoveAll();
    Part* found = Named<Part>(*frame.GetSession(), part);
    if (found == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    std::vector<int32_t> tags;
    const int count = ZEMPart(found).GetFeatures(tags);
    if (features != nullptr) FrontArrays::Refill(tags, *features);
    return count;
  });
}

int ImplementationPartsAndPlates::PartGetProfiles(ZEM::SessionHandle* handle, int part,
                                                  ZEM::Array<int>& profiles) {
  return PartList("PartGetProfiles", handle, part,
                  [&](const Part& found) { return HandTags(found.GetProfiles(), profiles); });
}

int ImplementationPartsAndPlates::PartGetSketches(ZEM::SessionHandle* handle, int part,
                                                  ZEM::Array<int>& sketches) {
  return PartList("PartGetSketches", handle, part,
                  [&](const Part& found) { return HandTags(found.GetSketches(), sketches); });
}

// ---- Profiles and 3D sketches ----

int ImplementationPartsAndPlates::ProfileGetBodies(ZEM::SessionHandle* handle, int profile,
                                                   ZEM::Array<int>& bodies,
                                                   ZEM::ResultType* result) {
  return Guarded("ProfileGetBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    if (const Profile* found = Named<Profile>(*frame.GetSession(), profile))
      return HandBodies(found->GetWireBodies(), true, bodies);
    if (const ThreeDSketch* found = Named<ThreeDSketch>(*frame.GetSession(), profile))
      return HandBodies(found->GetWireBodies(), true, bodies);
    frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

void ImplementationPartsAndPlates::ProfileGetPlane(ZEM::SessionHandle* handle, int profile,
                                                   double* position, double* normal,
                                                   double* xDirection, ZEM::ResultType* result) {
  Guarded("ProfileGetPlane", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    const Profile* found = Named<Profile>(*frame.GetSession(), profile);
    if (found == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    CopyThree(found->GetPlanePosition(), position);
    CopyThree(found->GetPlaneNormal(), normal);
    CopyThree(found->GetPlaneXDirection(), xDirection);
    return 0;
  });
}

// ---- Plates ----

void ImplementationPartsAndPlates::PlateAddBorderFaces(ZEM::SessionHandle* handle, int plate,
                                                       ZEM::Array<int>& faces,
                                                       ZEM::ResultType* result) {
  PlateRow("PlateAddBorderFaces", handle, plate, result, 0,
           [&](ImplementationFrame& frame, Interaction* session) {
             frame.Inputs().ProcessInputLithocoreTags(faces);
             for (int i = 0; i < faces.GetSize(); ++i)
               if (session->TopolHasNonVariationalComplexFeature(faces[i])) {
                 frame.Result() = ZEM::ResultTypeFaceOfOtherStructure;
                 return 0;
               }
             if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
             const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(faces);
             KWMUtils::PlateAddBorderFaces(session->GetVersion(), plate, list, &frame.Result());
             FrontArrays::Refill(list, faces);
             return 0;
           });
}

void ImplementationPartsAndPlates::PlateDelete(ZEM::SessionHandle* handle, int plate,
                                               ZEM::ResultType* result) {
  PlateRow("PlateDelete", handle, plate, result, 0,
           [&](ImplementationFrame& frame, Interaction* session) {
             const ZEM::Version version = session->GetVersion();
             std::vector<int32_t> first, second;
             KWMUtils::PlateAskLayerFacesBySide(version, plate, &first, &second, &frame.Result());
             if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
             std::vector<int32_t> faces = first;
             faces.insert(faces.end(), second.begin(), second.end());
             if (faces.empty()) {
               frame.Result() = ZEM::ResultTypeFailure;
               return 0;
             }
             std::vector<int32_t> stale;
             KWMUtils::PlateAskJoints(version, plate, &stale, nullptr);
             stale.push_back(plate);
             KWMUtils::FaceRemoveFromPlate(version, faces, &frame.Result());
             session->DestroyStaleObjects(&stale);
             return 0;
           });
}

int ImplementationPartsAndPlates::PlateGetAllJoints(ZEM::SessionHandle* handle, int plate,
                                                    ZEM::Array<int>* joints,
                                                    ZEM::ResultType* result) {
  return PlateRow("PlateGetAllJoints", handle, plate, result, 0,
                  [&](ImplementationFrame& frame, Interaction* session) {
                    std::vector<int32_t> found;
                    const int count = KWMUtils::PlateAskJoints(session->GetVersion(), plate,
                                                               joints != nullptr ? &found : nullptr,
                                                               &frame.Result());
                    if (joints != nullptr) FrontArrays::Refill(found, *joints);
                    return count;
                  });
}

int ImplementationPartsAndPlates::PlateGetFirstSideFaces(ZEM::SessionHandle* handle, int plate,
                                                         ZEM::Array<int>* faces,
                                                         ZEM::ResultType* result) {
  return PlateRow("PlateGetFirstSideFaces", handle, plate, result, 0,
                  [&](ImplementationFrame& frame, Interaction* session) {
                    std::vector<int32_t> first;
                    KWMUtils::PlateAskLayerFacesBySide(session->GetVersion(), plate, &first,
                                                       nullptr, &frame.Result());
                    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
                    return Hand(first, faces);
                  });
}

int ImplementationPartsAndPlates::PlateGetIdentifier(ZEM::SessionHandle* handle, int plate,
                                                     ZEM::ResultType* result) {
  return PlateRow("PlateGetIdentifier", handle, plate, result, 0,
                  [&](ImplementationFrame& frame, Interaction* session) {
                    return static_cast<int>(KWMUtils::PlateAskIdentifier(session->GetVersion(),
                                                                         plate, &frame.Result()));
                  });
}

int ImplementationPartsAndPlates::PlateGetLayerFaces(ZEM::SessionHandle* handle, int plate,
                                                     ZEM::Array<int>* firstSide,
                                                     ZEM::Array<int>* secondSide,
                                                     ZEM::ResultType* result) {
  return PlateRow("PlateGetLayerFaces", handle, plate, result, 0,
                  [&](ImplementationFrame& frame, Interaction* session) {
                    std::vector<int32_t> first, second;
                    KWMUtils::PlateAskLayerFacesBySide(session->GetVersion(), plate, &first,
                                                       &second, &frame.Result());
                    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
                    return Hand(first, firstSide) + Hand(second, secondSide);
                  });
}

double ImplementationPartsAndPlates::PlateGetThickness(ZEM::SessionHandle* handle, int plate,
                                                       ZEM::ResultType* result) {
  return PlateRow("PlateGetThickness", handle, plate, result, 0.0,
                  [&](ImplementationFrame& frame, Interaction* session) {
                    return KWMUtils::PlateAskThickness(session->GetVersion(), plate,
                                                       &frame.Result());
                  });
}

int ImplementationPartsAndPlates::PlateListBorderFaces(ZEM::SessionHandle* handle, int plate,
                                                       ZEM::Array<int>* faces,
                                                       ZEM::ResultType* result) {
  return PlateRow("PlateListBorderFaces", handle, plate, result, 0,
                  [&](ImplementationFrame& frame, Interaction* session) {
                    std::vector<int32_t> found;
                    KWMUtils::PlateAskBorderFaces(session->GetVersion(), plate, &found,
                                                  &frame.Result());
                    return Hand(found, faces);
                  });
}

void ImplementationPartsAndPlates::PlateOffsetLayerFaces(ZEM::SessionHandle* handle, int plate,
                                                         const ZEM::Array<int>& faces,
                                                         ZEM::ResultType* result) {
  PlateRow("PlateOffsetLayerFaces", handle, plate, result, 0,
           [&](ImplementationFrame& frame, Interaction* session) {
             frame.Inputs().ProcessInputLithocoreTags(faces);
             const ZEM::Version version = session->GetVersion();
             std::vector<int32_t> first, second;
             KWMUtils::PlateAskLayerFacesBySide(version, plate, &first, &second, &frame.Result());
             if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
             const std::vector<int32_t> given = FrontArrays::ToVector<int32_t>(faces);
             if (SameSet(given, second)) {
               const double thickness =
                   KWMUtils::PlateAskThickness(version, plate, &frame.Result());
               if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
               const double tolerance = session->GetModellingTolerance();
               if (!RunPartitionMarkedPair(session->EntityGetParentBody(plate), version, {second},
                                           {first}, {thickness}, {kPlateOffsetDominance}, tolerance,
                                           tolerance, {kOpposedAlignment}, frame.Result()))
                 frame.Result() = ZEM::ResultTypeFailure;
             } else if (!SameSet(given, first)) {
               frame.Result() = ZEM::ResultTypeObjectNotFound;
             }
             return 0;
           });
}

void ImplementationPartsAndPlates::PlateSetIdentifier(ZEM::SessionHandle* handle, int plate,
                                                      int identifier, ZEM::ResultType* result) {
  PlateRow("PlateSetIdentifier", handle, plate, result, 0,
           [&](ImplementationFrame& frame, Interaction* session) {
             KWMUtils::PlateSetIdentifier(session->GetVersion(), plate, identifier,
                                          &frame.Result());
             return 0;
           });
}

// ---- Plate constructions ----

int ImplementationPartsAndPlates::PlateConstructionCreateHealPlane(ZEM::SessionHandle* handle,
                                                                   int construction, int plate,
                                                                   ZEM::ResultType* result) {
  return Guarded("PlateConstructionCreateHealPlane", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(plate);
    Interaction* session = frame.GetSession();
    PlateConstruction* found = Named<PlateConstruction>(*session, construction);
    if (found == nullptr) return 0;
    const bool inCallback =
        ZEM::APISupport::GetApiLevel() > 1 && ConfigureInConstructionCallback(*session) != nullptr;
    if (!connectorConstructionAllowed(*session, plate, inCallback)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Reference* made = nullptr;
    {
      ConfigureStageTimer timer(*session, kCreateHealPlaneInConfigureStage);
      made = found->GetOrCreateHealPlane(plate, &frame.Result());
    }
    return made != nullptr ? static_cast<int>(made->GetTag()) : 0;
  });
}

int ImplementationPartsAndPlates::PlateConstructionGetHealPlane(ZEM::SessionHandle* handle,
                                                                int construction, int plate,
                                                                ZEM::ResultType* result) {
  return Guarded("PlateConstructionGetHealPlane", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    const auto* found = frame.LookupAs<PlateConstruction>(construction);
    if (found == nullptr) return 0;
    const Reference* plane = found->GetHealPlane(plate);
    return plane != nullptr ? static_cast<int>(plane->GetTag()) : 0;
  });
}

int ImplementationPartsAndPlates::PlateConstructionGetPlate(ZEM::SessionHandle* handle,
                                                            int construction,
                                                            ZEM::ResultType* result) {
  return Guarded("PlateConstructionGetPlate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    const auto* found = frame.LookupAs<PlateConstruction>(construction);
    if (found == nullptr) return 0;
    return static_cast<int>(found->GetPlate());
  });
}

int ImplementationPartsAndPlates::PlateGetPlateConstruction(ZEM::SessionHandle* handle, int plate,
                                                            ZEM::ResultType* result) {
  return Guarded("PlateGetPlateConstruction", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(plate);
    const PlateConstruction* found = frame.GetSession()->FindPlateConstruction(plate);
    return found != nullptr ? static_cast<int>(found->GetTag()) : 0;
  });
}

}  // namespace ZEMUNIT015
