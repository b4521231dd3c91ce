// ZEMBody: the value for one kernel body, its tag; 0 is the null body. It owns nothing.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class Vec;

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

 private:
  int32_t m_tag = 0;
};

// Attaches one free geometry to the body's part; true on success.
bool AddGeomsToPart(const ZEMBody& body, int32_t geometry);
// The minimum body at the point, made in the point's partition; the null body on failure.
ZEMBody MakeMinimumBodyFromPoint(int32_t point);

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
