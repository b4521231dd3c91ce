// ZEMBody: the value for one kernel body, its tag; 0 is the null body. It owns nothing.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct KWM_options_s;
struct KWM_BODY_extract_relations_o_s;
struct LX_check_fault_t;
struct LX_TOPOL_track_r_s;
struct LX_TOPOL_local_r_s;
struct LX_BODY_thicken_o_t;
struct LX_BODY_transform_o_s;
struct LX_FACE_make_sheet_bodies_o_t;
class FeatureMultipleBodyParameters;

namespace ZEMUNIT015 {

class Vec;
class KWMBlendIdentifyResult;
struct KWMEdgeOffsetArray;

class ZEMBody {
 public:
  ZEMBody() = default;
  explicit ZEMBody(int32_t tag) : m_tag(tag) {}

  int32_t GetTag() const { return m_tag; }
  void Reset() { m_tag = 0; }
  bool IsValid() const { return m_tag != 0; }

  bool operator==(const ZEMBody& other) const { return m_tag == other.m_tag; }
  bool operator!=(const ZEMBody& other) const { return m_tag != other.m_tag; }
  bool operator<(const ZEMBody& other) const { return m_tag < other.m_tag; }

  // Kernel queries of the body. Lists that include construction bodies ask the toolkit with
  // the session's API version; the body's own entities come first.

  // The body owning the entity; the null body when the tag is not live.
  static ZEMBody FromEntity(int32_t tag);
  // The owning body, a construction body mapped to its main body; the cache (body to body) and
  // the result code are optional.
  static ZEMBody FromEntityResolvingConstructions(ZEM::Version version, int32_t tag,
                                                  std::map<int32_t, int32_t>* cache,
                                                  ZEM::ResultType* result);
  bool IsBody() const;
  // The kernel's body type, 5603 when the question fails.
  int32_t GetType() const;
  bool IsOfType5601() const;
  bool IsOfType5602() const;
  bool IsOfType5604() const;
  bool IsOfType5605() const;
  bool IsOfType5602WithOneRegion(ZEM::Version version) const;
  // The kernel's geometric category of the body, 25872 when the question fails.
  int32_t GetGeomCategory() const;
  bool IsConstruction(ZEM::Version version, ZEM::ResultType* result = nullptr) const;
  // The toolkit's construction bodies of the body; none for a construction body itself.
  std::vector<int32_t> GetConstructions(ZEM::Version version) const;

  // Append (out may be absent); the count with constructions unless ownOnly.
  int32_t GetFaces(ZEM::Version version, std::vector<int32_t>* out, bool ownOnly = false) const;
  int32_t GetEdges(ZEM::Version version, std::vector<int32_t>* out, bool ownOnly = false) const;
  int32_t GetVertices(ZEM::Version version, std::vector<int32_t>* out, bool ownOnly = false) const;
  int32_t GetRegions(ZEM::Version version, std::vector<int32_t>* out) const;
  int32_t GetShells(ZEM::Version version, std::vector<int32_t>* out) const;
  // Fill when the kernel answers at least one entity, else leave the vector as it was.
  int32_t GetOwnFaces(std::vector<int32_t>& out) const;
  int32_t GetOwnEdges(std::vector<int32_t>& out) const;
  int32_t GetOwnVertices(std::vector<int32_t>& out) const;
  int32_t GetFirstEdge() const;
  int32_t GetFirstRegion() const;
  int32_t AddFacesToSet(ZEM::Version version, std::set<int32_t>& out) const;
  int32_t AddEdgesToSet(ZEM::Version version, std::set<int32_t>& out) const;
  // Fills with the attached geometries, those of construction bodies appended.
  bool GetGeoms(ZEM::Version version, std::vector<int32_t>& out) const;
  int32_t GetCylindricalFacesAndGeoms(ZEM::Version version, std::vector<int32_t>& out) const;
  int32_t GetAttribsOfDef(int32_t attDef, std::vector<int32_t>& out) const;
  int32_t GetAttribsOfDefIncludingConstructions(ZEM::Version version, int32_t attDef,
                                                std::vector<int32_t>& out) const;
  int32_t GetAllAttribs(ZEM::Version version, bool ownOnly, std::vector<int32_t>& out) const;
  int32_t GetGroups(std::vector<int32_t>& out) const;
  int32_t FindFaceByIdent(int32_t identifier) const;

  // Body operations.

  // A copy; null for a construction body or a body with construction bodies.
  ZEMBody Copy(ZEM::Version version) const;
  // Deletes the body with its toolkit data; the tag becomes 0 on success.
  bool Delete(ZEM::Version version, ZEM::ResultType* error = nullptr);
  static ZEMBody CreateSolidCylinder(const Vec& position, const Vec& axis,
                                     const Vec& referenceDirection, double radius, double height);
  // A minimum body in the partition of the first geometry carrying all of them.
  static ZEMBody MakeMinimumBodyWithGeoms(const std::vector<int32_t>& geometries);
  static ZEMBody MakeMinimumBodyWithGeom(int32_t geometry);
  // Into another partition; true for a tag that is no body, false for a construction body or
  // a body with construction bodies.
  bool ChangePartition(ZEM::Version version, int32_t partition) const;
  bool SetType(int32_t bodyType) const;
  // True when no fault remains (wire bodies forgive crossing and self-crossing curves). The
  // count is written only when faults are found; the array is the caller's (LX_MEMORY_free).
  bool CheckValidity(int32_t* faultCount = nullptr, LX_check_fault_t** faults = nullptr) const;
  // The other body's contents join this body's first region.
  bool CombineRegions(ZEM::Version version, int32_t other) const;
  bool ImprintPlane(int32_t plane) const;
  // Sweeps the wire along direction * distance; appends (edge, face it swept) pairs.
  bool Sweep(const Vec& direction, double distance,
             std::vector<std::pair<int32_t, int32_t>>& edgeFacePairs) const;
  // The three reals go to the kernel unchanged; records are the caller's where given.
  bool Thicken(double front, double back, double tolerance, LX_TOPOL_track_r_s* tracking = nullptr,
               LX_TOPOL_local_r_s* local = nullptr,
               const LX_BODY_thicken_o_t* options = nullptr) const;
  bool Transform(int32_t transform, double tolerance, const LX_BODY_transform_o_s* options = nullptr,
                 LX_TOPOL_track_r_s* tracking = nullptr,
                 LX_TOPOL_local_r_s* local = nullptr) const;

  // The toolkit's data on the body (result codes written only when given).

  // Appends the construction bodies; none for a construction body itself.
  int32_t GetConstructions(ZEM::Version version, std::vector<int32_t>* out, bool flag,
                           ZEM::ResultType* result) const;
  void ContractConstructions(ZEM::Version version, ZEM::ResultType* result = nullptr) const;
  void DetachConstructions(ZEM::Version version, bool keep,
                           ZEM::ResultType* result = nullptr) const;
  ZEM::ResultType AddConstruction(ZEM::Version version, int32_t construction) const;
  bool IsPasteTool(ZEM::Version version, const KWM_options_s* record = nullptr) const;
  // 1, 2 or 3; a failed extraction goes back to the state before and answers 1 with code 5.
  int32_t ExtractRelations(ZEM::Version version, KWM_BODY_extract_relations_o_s* record,
                           ZEM::ResultType* result = nullptr) const;
  int32_t RestoreRelations(ZEM::Version version, const KWM_options_s* record = nullptr,
                           ZEM::ResultType* result = nullptr) const;
  int32_t FindPlatesById(ZEM::Version version, int32_t identifier, std::vector<int32_t>* out,
                         ZEM::ResultType* result = nullptr) const;
  int32_t FindJointsById(ZEM::Version version, int32_t identifier, std::vector<int32_t>* out,
                         ZEM::ResultType* result = nullptr) const;
  bool FindFeatures(ZEM::Version version, FeatureMultipleBodyParameters& params,
                    std::vector<int32_t>& out, int32_t identifier) const;
  bool FindFeaturesOfType(ZEM::Version version, int32_t identifier, int32_t type,
                          FeatureMultipleBodyParameters& params, std::vector<int32_t>& out) const;
  // The number of blend faces kept by identifying blends among all the body's faces.
  uint64_t IdentifyBlends(ZEM::Version version, KWMBlendIdentifyResult* record,
                          ZEM::ResultType* result = nullptr) const;
  int32_t GetCoincidentFaceGroups(ZEM::Version version,
                                  std::vector<std::vector<int32_t>>& groups) const;
  // Appends a kernel-memory copy of each own face's edge offsets.
  int32_t GetFaceEdgeOffsets(ZEM::Version version, std::vector<KWMEdgeOffsetArray>& out) const;

 private:
  int32_t m_tag = 0;
};

// Sheet bodies copied from the faces, appended to the list; false without a call for no faces.
bool MakeSheetBodiesFromFaces(const std::vector<int32_t>& faces,
                              const LX_FACE_make_sheet_bodies_o_t* options,
                              LX_TOPOL_track_r_s* tracking, std::vector<ZEMBody>& bodies);
ZEMBody MakeSheetBodyFromFace(int32_t face);

// Attaches one free geometry to the body's part; true on success.
bool AddGeomsToPart(const ZEMBody& body, int32_t geometry);
// The minimum body at the point, made in the point's partition; the null body on failure.
ZEMBody MakeMinimumBodyFromPoint(int32_t point);

// Appends the session's parts except live construction bodies.
int32_t GetSessionPartsExceptConstructions(ZEM::Version version, std::vector<int32_t>& out);

// The tag of the body (or part) owning the entity; attributes are followed to their owner.
int32_t GetOwningBodyTag(int32_t tag);
// The main body of a construction body, else the body itself.
ZEMBody ResolveConstructionBody(const ZEMBody& body, ZEM::Version version,
                                std::map<int32_t, int32_t>* cache, ZEM::ResultType* result);
int32_t GetEntityPartition(int32_t entity);
bool IsLiveEntity(const ZEMBody& body);
bool IsBodyOfType5602(int32_t tag);
// The entity of the class with the kernel identifier in the body; toolkit items are groups.
int32_t FindEntityByIdent(const ZEMBody& body, int32_t classCode, int32_t identifier);

// Offsets through the toolkit, given as five parallel lists (one entry per offset): faces of
// the first side, faces of the second side, value, relation code (50500 to 50503) and kind
// (51120 or 51121). Both kinds run under one partition mark, gone back to when either fails.
bool MakeBodyOffsets(const ZEMBody& body, ZEM::Version version,
                     const std::vector<std::vector<int32_t>>& firstFaces,
                     const std::vector<std::vector<int32_t>>& secondFaces,
                     const std::vector<double>& values, const std::vector<int32_t>& relations,
                     const std::vector<int32_t>& kinds, double tolerance, double maxDeviation,
                     ZEM::ResultType* error);
// One kind's offsets under a partition mark of its own.
bool MakeOffsetsOfType(const ZEMBody& body, ZEM::Version version,
                       const std::vector<std::vector<int32_t>>& firstFaces,
                       const std::vector<std::vector<int32_t>>& secondFaces,
                       const std::vector<double>& values, const std::vector<int32_t>& relations,
                       double tolerance, double maxDeviation, int32_t kind,
                       ZEM::ResultType* result);

}  // namespace ZEMUNIT015
