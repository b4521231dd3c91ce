// LXUtils: the engine's one access class for the solid-modelling kernel. Each method wraps one
// or a few kernel calls and follows one pattern: option records at the kernel's defaults, then
// the named fields; outputs initialised (tags 0, classes 500, logicals false, counts 0, arrays
// null); codes tested for non-zero; kernel arrays copied into the caller's containers and
// released on every path. Failure values: 0 for tags, false for tests, 500 for class codes,
// 0 and an empty container for counts. Nothing throws and nothing is logged.
//
// One instance per editing session, and stack temporaries elsewhere; each owns its ellipse-data
// cache, so instances are not copyable.
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/ScopedKernelRecord.h"

namespace ZEMUNIT015 {

class EllipseDataCache;
class Xform;
class ZEMBody;

class LXUtils {
 public:
  LXUtils();
  ~LXUtils();
  LXUtils(const LXUtils&) = delete;
  LXUtils& operator=(const LXUtils&) = delete;

  // The instance's cache, made on first use.
  EllipseDataCache* GetEllipseDataCache();

  // ---- Shared operations ----
  static LX_LOGICAL_t BoolToLogical(bool value);
  // The classes described analytically: point, line, circle, ellipse, b-curve, and the five
  // analytic surfaces.
  static bool ClassIsSimpleGeometry(int32_t classCode);
  // Appends the array to the vector (when given) and releases it; a count below 1 appends
  // nothing.
  static void CopyAndFreeArray(int32_t count, int32_t* array, std::vector<int32_t>* out);
  // Appends the further tracking result to the accumulated one; the further one is not
  // released. False (the accumulated result untouched) when memory runs out.
  static bool CombineTrackResults(ScopedKernelRecord<LX_TOPOL_track_r_s>& accumulated,
                                  const LX_TOPOL_track_r_s& further);

  // ---- Debug reports ----
  // A kernel report of every call until the stop, with the session's parts when asked.
  bool DebugReportStart(const std::string& fileName, bool includeSession);
  bool DebugReportStop();

  // ---- Application items, attribute definitions and attributes ----
  int32_t AppitemCreate(void* pointer);
  // The stored pointer as the kernel holds it: callers check it against the live objects it
  // may stand for before using it.
  void* AppitemAsk(int32_t item);
  // True also when the kernel refuses the tag.
  bool AppitemIs(int32_t tag);
  void AppitemDelete(int32_t item);
  void AppitemDeleteAll(const std::vector<int32_t>& items);
  int32_t AttdefCreate(const LX_ATTDEF_sf_t& definition);
  int32_t AttdefFind(const char* name);
  bool AttdefRegisterCallbacks(int32_t attdef, const LX_ATTDEF_callbacks_t& callbacks,
                               bool replace);
  bool AttdefSetCallbackFlags(int32_t attdef, const LX_ATTDEF_callback_flags_t& flags);
  bool AttribCreateEmpty(int32_t owner, int32_t attdef, int32_t& attrib);
  int32_t AttribAskAttdef(int32_t attrib);
  int32_t AttribAskOwner(int32_t attrib);
  bool AttribAskNthInt(int32_t attrib, int32_t field, int32_t index, int32_t& value);
  // Appends.
  bool AttribAskInts(int32_t attrib, int32_t field, std::vector<int32_t>& values);
  // Clears first.
  bool AttribAskNamedInts(int32_t attrib, const char* field, std::vector<int32_t>& values);
  bool AttribAskNamedDoubles(int32_t attrib, const char* field, std::vector<double>& values);
  // Appends; the number of values, 0 on failure.
  int32_t AttribAskNamedPointers(int32_t attrib, const char* field, std::vector<void*>& values);
  std::string AttribAskNamedString(int32_t attrib, const char* field);
  bool AttribSetInts(int32_t attrib, int32_t field, int32_t count, const int32_t* values);
  bool AttribSetInts(int32_t attrib, int32_t field, const std::vector<int32_t>& values);
  bool AttribSetDoubles(int32_t attrib, int32_t field, int32_t count, const double* values);
  bool AttribSetNamedPointers(int32_t attrib, const char* field, const std::vector<void*>& values);
  bool AttribSetNamedString(int32_t attrib, const char* field, const char* text);
  // Copies the attribute onto the new owner field by field; the code of the last field copied,
  // 0 on success.
  int32_t AttribCopy(int32_t source, int32_t newOwner);

  // ---- Entities ----
  bool EntityIs(int32_t tag);
  // The class code, 500 for anything not live; a circle carrying ellipse data answers 3003.
  int32_t EntityAskClass(int32_t tag);
  bool EntityIsOfClass(int32_t tag, int32_t classCode);
  bool EntityIsVertex(int32_t tag);
  bool EntityIsEdge(int32_t tag);
  bool EntityIsFace(int32_t tag);
  bool EntityIsBody(int32_t tag);
  bool EntityIsVertexEdgeOrFace(int32_t tag);
  bool EntityIsTopol(int32_t tag);
  bool EntityIsGeom(int32_t tag);
  bool EntityIsCurve(int32_t tag);
  bool EntityIsSurf(int32_t tag);
  bool EntityIsPlanarFace(int32_t tag);
  // With the in-use check, points, lines, circles and analytic surfaces must have no users.
  bool EntityIsSimpleGeom(int32_t tag, bool checkInUse);
  // Whether the kernel's geometric category of the entity is the mesh category.
  bool EntityAskGeomCategory(int32_t tag);
  bool BodyIsOfType5604(int32_t tag);
  bool FaceBodyIsOfType5602(int32_t tag);
  // A live face that carries its face data (its surface); false for anything else.
  bool FaceHasFaceData(int32_t tag);
  // The point, curve or surface of a vertex, edge, face or fin; 0 otherwise.
  int32_t TopolAskGeometry(int32_t tag);
  int32_t TopolAskGeometryClass(int32_t tag);
  // Topology: its geometry (0 when it has none); geometry: itself; anything else 500.
  int32_t EntityAskGeometry(int32_t tag);
  int32_t EntityAskGeometryClass(int32_t tag);
  bool EntityGeometryIsCoincident(int32_t a, int32_t b);
  bool TopolsShareGeometry(const std::vector<int32_t>& entities);
  // Whether a coincides with b moved by transform (the flag); true when the comparison could be
  // made.
  bool GeomFindTransformTo(int32_t a, int32_t b, const Xform& transform, bool& coincident,
                           bool deleteCopy);
  int32_t EntityAskIdentifier(int32_t tag);
  int32_t EntityAskPartition(int32_t tag);
  // Fills.
  bool EntityAskAttribs(int32_t tag, int32_t attdef, std::vector<int32_t>& attribs);
  int32_t EntityAskFirstAttrib(int32_t tag, int32_t attdef);
  // Appends.
  void EntityAskOwningGroups(int32_t tag, std::vector<int32_t>& groups);
  int32_t EntityFindOwningGroupWithAttrib(int32_t tag, int32_t attdef);
  // The same answer, under the name a reference asks for its own group by.
  int32_t EntityAskAttribsAndGroups(int32_t tag, int32_t attdef);
  // A copy that carries the same ellipse data.
  int32_t EntityCopy(int32_t tag);
  // Deleting a curve that a minimum body carries alone deletes that body.
  bool EntityDelete(int32_t tag);
  bool EntityDeleteAll(const std::vector<int32_t>& tags);
  // Parameters of a position on a surface (u, v) or a curve (engine t, second 0); off a surface
  // with the range flag, those of the nearest point.
  bool EntityParameteriseVector(int32_t entity, const Vec& position, double* first, double* second,
                                bool range);
  // False when the face has no surface; else true with out (when given) the position itself when
  // the surface holds it, or the nearest point of the surface.
  bool FaceParameteriseVector(int32_t face, const Vec& position, Vec* out);

  // ---- Ellipse data, fins, geometry and parts ----
  bool EntityCopyEllipseData(int32_t source, int32_t target, bool deleteSource);
  void EllipseAsk(int32_t curve, Dir& direction, Dir& referenceDirection, Vec& centre,
                  double& minorRadius, double& radius);
  int32_t FinAskEdge(int32_t fin);
  int32_t FinAskFace(int32_t fin);
  int32_t FinAskLoop(int32_t fin);
  int32_t FinAskNextInLoop(int32_t fin);
  int32_t FinAskPreviousInLoop(int32_t fin);
  bool FinIsPositive(int32_t fin);
  // False when the edge has no fin in the face among its first two.
  bool FinIsPositiveInFace(int32_t face, int32_t edge);
  bool FinIsPositiveInOrientedFace(int32_t face, int32_t edge);
  // Appends the four corner points of the surface's uv box; 1, or 0 when an evaluation fails.
  int32_t SurfEvalUVBoxGrid(int32_t surface, std::vector<Vec>& points);
  bool EntityIsAnalyticGeom(int32_t tag);
  // Replaces users (when given) by the faces, edges or vertex using the geometry.
  bool GeomAskUsers(int32_t geometry, std::vector<int32_t>* users);
  bool GeomTransformAll(const std::vector<int32_t>& geometries, int32_t transform,
                        std::vector<int32_t>& results);
  bool GeomTransformForModel(const std::vector<int32_t>& geometries, int32_t transform);
  bool GeomTransformOne(int32_t geometry, int32_t transform);
  // A transformed copy; the kernel transform made for it is deleted again.
  bool GeomTransform(int32_t geometry, const Xform& transform, int32_t& result);
  bool GeomIsCoincident(int32_t a, int32_t b);
  bool GeomsAreCoincident(const std::vector<int32_t>& geometries);
  bool GeomMoveToPart(int32_t geometry, const ZEMBody& target, int32_t* source,
                      bool deleteEmptiedSource);
  int32_t GetCurrentPartition();
  // The distance between the two geometries; without the global flag two surfaces are bounded by
  // their uv boxes. 0 when the kernel cannot say.
  double SurfRangeInUVBox(int32_t a, int32_t b, bool global);
  // The kernel's local minima between the two geometries, each with its two nearest points; the
  // outputs given are cleared first. True when there is at least one.
  bool GeomRangeLocal(int32_t a, int32_t b, std::vector<double>* distances,
                      std::vector<Vec>* onA, std::vector<Vec>* onB);
  // The nearest point of the geometry within the maximum distance (when given); its parameters in
  // the engine's.
  bool GeomRangeVector(int32_t geometry, const Vec& position, double& distance,
                       const double* maximumDistance, bool flag, Vec* closest,
                       double* parameters);

  // ---- Analytic description ----
  // The class code of the geometry behind a vertex, edge, face or geometry with the outputs
  // given; 0 when there is none, or when outputs are asked of a class that is not described.
  int32_t GetAnalyticData(int32_t tag, int32_t* geometry, const Xform* transform, Vec* position,
                          Dir* direction, double* radius, double* halfAngle, double* minorRadius,
                          Dir* referenceDirection, std::string* text);

  // ---- Partitions and partition marks (lists are appended to) ----
  int32_t PartitionCreateEmpty();
  bool PartitionDelete(int32_t partition);
  void PartitionSetCurrent(int32_t partition);
  int32_t PartitionAskPmark(int32_t partition, bool* unchanged);
  // Fills.
  bool PartitionAskGeoms(int32_t partition, std::vector<int32_t>& geometries);
  int32_t PartitionMakePmark(int32_t partition, std::vector<int32_t>* created,
                             std::vector<int32_t>* modified, std::vector<int32_t>* deleted,
                             bool faces, bool edges, bool vertices);
  int32_t PmarkGoto(int32_t pmark, std::vector<int32_t>* created, std::vector<int32_t>* modified,
                    std::vector<int32_t>* deleted);
  bool PmarkAskEntities(int32_t pmark, std::vector<int32_t>* created,
                        std::vector<int32_t>* modified, std::vector<int32_t>* deleted);
  bool PmarkIs(int32_t tag);
  bool PmarkDelete(int32_t pmark);
  bool PmarkDeleteAll(const std::vector<int32_t>& pmarks);

  // ---- Topology and transforms ----
  int32_t TopolAskOrientedGeometry(int32_t tag, bool& sense);
  bool TopolHasSameSense(int32_t tag);
  // An edge or face whose geometry runs against it; false for anything else.
  bool TopolIsReversed(int32_t tag);
  // The sense of an edge's curve or a face's surface; true for anything else.
  bool TopolIsPositive(int32_t tag) { return TopolHasSameSense(tag); }
  // The edge's curve runs as its fin in the face does.
  bool EdgeCurveIsPositiveInFace(int32_t face, int32_t edge) {
    return FinIsPositiveInOrientedFace(face, edge);
  }
  bool TopolCategoriseGeom(int32_t topol, int32_t value, int32_t* category);
  bool TopolDetachGeom(int32_t topol);
  bool TopolFindBox(int32_t topol, LX_BOX_t& box);
  bool TopolFindNabox(int32_t topol, const LX_TAG_t* transforms,
                      const LX_TOPOL_find_nabox_o_t& options, LX_nabox_t& result);
  bool TopolsFindNaboxInFrame(const std::vector<int32_t>& topols, const LX_TAG_t* transforms,
                              const Vec& location, const Dir& axis, const Dir& referenceDirection,
                              LX_nabox_t& result);
  // The kernel's code.
  int32_t TopolDeleteRedundant(std::vector<int32_t> topols, LX_TOPOL_track_r_s* tracking);
  bool TopolRangeVector(int32_t topol, const Vec& position, double& distance);
  // 1 when the topology comes closer than the bound; the closest point and its entity written.
  int32_t TopolRangeVectorWithin(int32_t topol, const Vec& position, double bound, Vec* closest,
                                 int32_t* entity);
  // The minimum distance and the entity of each end, in the lists' order.
  bool TopolRangeArray(const std::vector<int32_t>& first, const std::vector<int32_t>& second,
                       double& distance, int32_t ends[2]);
  int32_t TransfCreate(const LX_TRANSF_sf_t& matrix);
  int32_t TransfCreateTranslation(const Vec& translation);
  int32_t TransfCreateReflection(const Vec& planePoint, const Vec& normal);
  int32_t TransfCreateEqualScaleAt(double factor, const Vec& centre);
  // Scales the entity's geometry about its position so that its radius changes by d.
  int32_t TransfCreateEqualScale(int32_t entity, double radiusChange);
  bool TransfCreateTranslationFrom(int32_t transform, double factor, int32_t entity,
                                   int32_t& result);
  bool TransfAsk(int32_t transform, LX_TRANSF_sf_t& matrix);
  bool TransfClassify(int32_t transform, double& scale);
  bool TransfIsScaled(int32_t transform);
  // By the kernel's classification: a scale of 1.0; false when it cannot classify.
  bool TransfIsUnscaled(int32_t transform);
  static bool XformIsScaled(const LX_TRANSF_sf_t& matrix);
  static bool XformIsIdentity(const LX_TRANSF_sf_t& matrix);
  static void XformSetIdentity(LX_TRANSF_sf_t& matrix);
  static void XformCopy(LX_TRANSF_sf_t& out, const LX_TRANSF_sf_t& matrix);
  int32_t TransfTransformTags(int32_t a, int32_t b);
  // The transform mirrored in the plane; always true, the output unwritten when a step fails.
  bool TransfTransform(int32_t transform, const Vec& planePoint, const Vec& normal,
                       int32_t& result);
  bool TransfCompose(const LX_TRANSF_sf_t& matrix, const Vec& planePoint, const Vec& normal,
                     LX_TRANSF_sf_t& out);
  bool GeomIsInvariantUnderTransf(int32_t transform, int32_t geometry);
  bool EntityIsInvariantUnderTransf(int32_t transform, int32_t entity);
  // Whether the transform maps the entity's geometry onto itself.
  bool TransfBetweenGeometries(int32_t transform, int32_t entity);
  bool EntityIsInvariantUnderMatrix(const LX_TRANSF_sf_t& matrix, int32_t entity);

  // ---- Planes ----
  void PlaneAskBasis(int32_t plane, Dir& normal, Dir& referenceDirection, Vec& location);
  void PlaneAskBasisOfFace(int32_t face, Dir* normal, Dir* referenceDirection, Vec* location);
  Dir PlaneAskOrientedNormal(int32_t face);
  Vec PlaneAskLocationOfFace(int32_t face);
  Dir PlaneAskNormal(int32_t plane);
  Vec PlaneAskLocation(int32_t plane);
  static bool LogicalToBool(LX_LOGICAL_t value);

  // ---- Kernel records, reports and the session ----
  // Release the record's arrays and clear it; always true.
  static bool ReportRecordFree(LX_BCURVE_sf_t& record);
  static bool ReportRecordFreeAll(LX_BSURF_sf_t& record);
  // True for a null record or when the kernel releases it.
  static bool LocalCheckFree(LX_TOPOL_local_r_s* record);
  static bool TrackingRecordFree(LX_TOPOL_track_r_s* record);
  // Releases a kernel tracking record; true when it was absent or released without error.
  bool ReportTrackingIsEmpty(LX_TOPOL_track_r_s* record) { return TrackingRecordFree(record); }
  static bool FaceClassifyDetailsFree(LX_FACE_classify_details_r_s* record);
  bool ReportClear(int32_t report);
  // The record is the kernel's: release it with LX_REPORT_r_f.
  bool ReportAsk(int32_t report, LX_REPORT_r_s& record);
  bool SessionIsRollbackOn();
  // Major, minor, build.
  void SessionAskKernelVersion(int32_t version[3]);
  // Whether a kernel session runs.
  bool SessionAskPrecision();
  // Every part of the kernel session; empty on failure.
  void SessionAskParts(std::vector<int32_t>& parts);

  // ---- Surfaces ----
  void SpunAsk(int32_t spun, Vec& axisPosition, Dir& axisDirection);
  void SweptAsk(int32_t swept, Dir& direction, int32_t& profile);
  int32_t SweptCreate(int32_t curve, const Vec& sweep);
  // Appends when a list is given; the number of faces using the surface.
  int32_t SurfAskFaces(int32_t surface, std::vector<int32_t>* faces);
  bool SurfAskUVBox(int32_t surface, LX_UVBOX_t& box);
  bool SurfAskParams(int32_t surface, double uInterval[2], double vInterval[2], bool& uPeriodic,
                     bool& vPeriodic);
  bool SurfParameteriseVector(int32_t surface, const Vec& position, double* u, double* v);
  bool SurfEvalWithNormal(int32_t surface, const double uv[2], Vec& position, Dir* normal);
  // The triangle of derivatives up to order n (0 to 3), (n + 1)(n + 2) / 2 vectors, position
  // first: for n = 2, S, Su, Suu, Sv, Suv, Svv.
  bool SurfEvalDerivatives(int32_t surface, const double uv[2], int32_t order,
                           std::vector<Vec>& values);
  bool SurfFindNonAlignedBox(int32_t surface, const LX_UVBOX_t* box, Vec* centre,
                             std::vector<Dir>* axes, std::vector<double>* extents, int32_t* count);
  // The counts are the kernel's; parameters are written up to each output's capacity. True when
  // there is a discontinuity; false with zero counts when the kernel cannot say.
  bool SurfFindDiscontinuity(int32_t surface, int32_t* total, int32_t* uCount, int32_t* vCount,
                             double* uParameters, int32_t uCapacity, double* vParameters,
                             int32_t vCapacity);
  // The lists given are cleared first.
  bool SurfIntersectSurf(int32_t a, int32_t b, std::vector<int32_t>& curves,
                         std::vector<std::pair<double, double>>& intervals,
                         std::vector<int32_t>* types, std::vector<Vec>* points);
  bool SurfIntersectCurve(int32_t curve, int32_t surface, double low, double high, int32_t& count,
                          std::vector<Vec>& points, std::vector<std::pair<double, double>>& uvs);
  bool SurfEvalHanded(int32_t surface, const double uv[2], int32_t order, bool uRight, bool vRight,
                      std::vector<Vec>& values);

  // ---- Edges ----
  // Appends; the vector's new size.
  int32_t EdgeAskFaces(int32_t edge, std::vector<int32_t>& faces);
  int32_t EdgeAskFins(int32_t edge, std::vector<int32_t>& fins);
  // Fills with (start, end), zeros kept; 2, or 0 and empty on failure.
  int32_t EdgeAskVertices(int32_t edge, std::vector<int32_t>& vertices);
  int32_t EdgeAskVertexCount(int32_t edge);
  // Fills with one position per non-zero vertex; a point that cannot be read gives the origin.
  int32_t EdgeAskVertexPositions(int32_t edge, std::vector<Vec>& positions);
  // Fills with the start and end positions; a missing vertex gives the origin.
  int32_t EdgeAskEndPositions(int32_t edge, std::vector<Vec>& positions);
  // Appends the faces at each non-zero vertex in turn.
  void EdgeAskVertexFaces(int32_t edge, std::vector<int32_t>& faces);
  void TopolAskFaces(int32_t entity, std::vector<int32_t>& faces);
  // Fills with the edges met at the edge's vertices and their senses relative to it.
  int32_t EdgeAskEdgesAtVertices(int32_t edge, std::vector<int32_t>& edges,
                                 std::vector<int32_t>* senses);
  // Appends (edge, relative sense) pairs.
  int32_t EdgeAskEdgesAtVerticesWithSense(int32_t edge,
                                          std::vector<std::pair<int32_t, int32_t>>& edges);
  // The same pairs into a cleared list.
  int32_t EdgeAskChainEnds(int32_t edge, std::vector<std::pair<int32_t, int32_t>>& out);
  int32_t EdgeAskOtherEdgesAtVertex(int32_t edge, int32_t vertex, std::vector<int32_t>& edges);
  // Every edge connected through vertices with its sense relative to the edge, the edge first.
  void EdgeAskConnectedEdges(int32_t edge, std::vector<std::pair<int32_t, int32_t>>& edges);
  int32_t EdgesAskSharedVertex(int32_t a, int32_t b);
  int32_t EdgeFindCommonVertex(int32_t a, int32_t b);
  bool EdgeHasFreeEnd(int32_t edge);
  int32_t EdgeAskGeometry(int32_t edge);
  // Engine parameters.
  bool EdgeAskCurveInterval(int32_t edge, double interval[2], int32_t* curve);
  bool EdgeFindInterval(int32_t edge, double interval[2]);
  bool EdgeAskMidParameter(int32_t edge, double& parameter);
  int32_t EdgeEvalMidPoint(int32_t edge, Vec* position);
  // The angle the edge spans on its circle, from its start to its end; 0.0 for an edge that is
  // not on a circle.
  double EdgeEvalAngleOfCircle(int32_t edge);
  // The point at the middle of the edge's parameter interval.
  bool EdgeEvalAtParameter(int32_t edge, Vec& position);
  // The start, middle and end points (EdgeEvalEndAndMidPoints as a test).
  bool EdgeEval(int32_t edge, Vec& start, Vec& middle, Vec& end);
  bool EdgeEvalWithTangent(int32_t edge, Dir& tangent, Vec* position);
  // Kernel parameters; 0 also for an interval too short to have three distinct points.
  int32_t EdgeEvalEndAndMidPoints(int32_t edge, Vec& start, Vec& middle, Vec& end);
  bool EdgeFindLength(int32_t edge, double& length);
  int32_t EdgeAskLineLength(int32_t edge, double& length);
  int32_t EdgeAskChordDirectionInFace(int32_t edge, int32_t face, Dir& direction);
  // Fills with the vertices of each edge lying on the other, the first edge's first.
  int32_t EdgeFindContactPoints(int32_t a, int32_t b, std::vector<int32_t>& vertices);
  bool EdgeFindEndTangents(int32_t edge, Dir& startTangent, Dir& endTangent, Vec* start, Vec* end);
  // The tangent (in the edge's direction) at the end where the vertex is.
  bool EdgeAskEndTangents(int32_t edge, int32_t vertex, Dir& tangent, Vec* position);
  // An edge that goes on from the edge without a kink at one of its vertices; 0 when none.
  int32_t EdgeAskSmoothContinuation(int32_t edge);
  // Of an edge or a curve at a position on it; the principal normal unless the curvature is 0.
  bool EdgeEvalCurvatureAtPoint(int32_t entity, const Vec& position, Dir& tangent,
                                Dir& principalNormal);
  bool EdgeEvalCurvatureAtPointCallback(int32_t entity, const Vec& position, Dir& tangent);
  // Appends the kernel's points along the edge; their number.
  int32_t EdgeOutputVectors(int32_t edge, std::vector<Vec>& points, double chordTolerance);
  // -1 when the edge gives no points.
  double EdgeMaxDistanceToPlane(int32_t edge, const Vec& planePoint, const Dir& normal);
  bool EdgeContainsVector(int32_t edge, const Vec& position, int32_t* topol);
  bool EdgeIsWire(int32_t entity);
  // Whether the face has wire edges (edge type 3701), collected into edges when given.
  bool FaceHasWireEdge(int32_t face, std::vector<int32_t>* edges);
  bool TopolIsCircular(int32_t topol);
  bool TopolIsStraight(int32_t topol);
  bool EdgeIsTolerant(int32_t edge);
  bool EdgeIsSmooth(int32_t edge, double angularTolerance);
  // With an output, the plane through the edge is asked for and deleted again.
  bool EdgeIsPlanar(int32_t edge, Vec* planePosition, Dir* planeNormal);
  // The kernel's convexity token; 23590 (unknown) when it cannot be asked.
  int32_t EdgeAskConvexity(int32_t edge);
  bool EntitiesShareGeometry(int32_t topol, int32_t geometry);
  // A body or topology lying on the geometry, judged by their classes and analytic data.
  bool EntitiesCoincideByClass(ZEM::Version version, int32_t entity, int32_t geometry);
  bool CompareGeometry(int32_t a, int32_t b, bool analytic);

  // ---- Vertices ----
  Vec VertexAskPosition(int32_t vertex);
  bool VertexAskPositionChecked(const int32_t& vertex, Vec& position);
  bool VertexAskPrecision(int32_t vertex, double& precision);
  bool VertexIsTolerant(int32_t vertex);
  // Clears both lists; senses +1 where the edge starts at the vertex, else -1.
  int32_t VertexAskEdges(int32_t vertex, std::vector<int32_t>& edges, std::vector<int32_t>* senses);
  int32_t VertexAskEdgeSense(int32_t vertex, int32_t edge);
  // Appends; the list's size.
  int32_t VertexAskFaces(int32_t vertex, std::vector<int32_t>& faces);
  int32_t VertexAskBcurveEdges(int32_t vertex, std::vector<int32_t>& edges);
  bool VertexAskWireEdges(int32_t tag, std::vector<int32_t>* edges);
  int32_t VertexAskWireEdgesOfFace(int32_t tag, int32_t face, std::vector<int32_t>& edges);
  bool VertexAskEdgeOfType(int32_t vertex, int32_t* edge);
  int32_t VertexAskEdgeCount(const std::vector<int32_t>& vertices, std::set<int32_t>& edges);
  bool EdgeHasVertex(int32_t vertex, int32_t edge);
  int32_t VertexFindOnEdge(int32_t vertex, int32_t edge, int32_t* index);
  bool VertexIsOpenEnd(int32_t vertex, int32_t* edge);
  int32_t EdgeAskOpenEndVertices(int32_t edge, std::vector<int32_t>& vertices);
  bool VertexAttachPoint(int32_t vertex, int32_t point);
  bool VertexHasSmoothCommonEdge(int32_t vertex, int32_t a, int32_t b);
  // Whether edges a and b continue each other at the vertex, within the tolerance.
  bool VertexFindTangentEdges(int32_t vertex, int32_t a, int32_t b, double tolerance);

  // ---- Faces ----
  void FaceAskEdges(int32_t face, std::vector<int32_t>& edges);
  void FaceAddEdgesToSet(int32_t face, std::set<int32_t>& edges);
  void FaceAskVertices(int32_t face, std::vector<int32_t>& vertices);
  void FaceAskEdgesAndVertices(int32_t face, std::vector<int32_t>& topols);
  int32_t FaceAskLoops(int32_t face, std::vector<int32_t>* loops);
  bool FaceFindOuterLoop(int32_t face, int32_t& loop);
  int32_t FaceAskLoopEdges(int32_t face, std::set<int32_t>& edges);
  bool FaceAskShells(int32_t face, int32_t shells[2]);
  bool FaceHasSingleShell(int32_t face);
  void FaceAskEdgesOfClass(int32_t face, int32_t classCode, std::vector<int32_t>& edges);
  // Always true.
  bool FaceAskWireEdges(int32_t face, std::vector<int32_t>& edges);
  bool FaceAskOpenEdges(int32_t face, std::vector<int32_t>* edges);
  // Fills with the face's vertices less the redundant ones.
  void FaceAskEssentialVertices(int32_t face, std::vector<int32_t>& vertices);
  bool FaceHasRedundantEdge(int32_t face);
  int32_t FaceEvalNormalAtPosition(int32_t entity, const Vec& position, Dir& normal);
  int32_t FaceEvalNormalAtPoint(int32_t face, const Vec& position, Dir* normal, Dir* uDirection,
                                Dir* vDirection, double* u, double* v);
  void FaceEvalMidPointAndNormal(int32_t face, Vec& position, Dir& normal);
  Dir& FaceEvalCurvatureAtPoint(Dir& normal, int32_t entity, const Vec& position,
                                const Xform& transform);
  bool FaceAskPlaneNormal(int32_t face, Dir& normal, Vec* origin);
  // True for a face with a surface; the position itself when on the surface, else the closest
  // position on it.
  bool FaceProjectVector(int32_t face, const Vec& position, Vec* projected);
  bool FaceFindUVBox(int32_t face, LX_UVBOX_t& box);
  void FaceAskUVBoxSize(int32_t face, double& uSize, double& vSize);
  // Appends the corners (lo, lo), (lo, hi), (hi, lo), (hi, hi); 1, or 0.
  int32_t FaceEvalUVBoxPoints(int32_t face, std::vector<Vec>& points);
  bool FaceFindInteriorVec(int32_t face, Vec& position);
  bool FaceFindExtreme(int32_t face, const Dir& d1, const Dir& d2, const Dir& d3, Vec& position);
  bool FaceContainsVectors(int32_t face, const Vec& position, int32_t* topol);
  bool FaceIsAnalytic(int32_t face);
  double FaceAskConeHalfAngle(int32_t face);
  double TopolAskRadius(int32_t topol);
  std::pair<bool, bool> FaceIsPeriodic(int32_t face);
  bool FaceIsCoincident(int32_t a, int32_t b, double tolerance);
  // The kernel's new edges go to the second list, its new faces to the first.
  bool FaceSplitAtParam(int32_t face, double parameter, int32_t direction,
                        std::vector<int32_t>* faces, std::vector<int32_t>* edges);

  // Both sides of the area test: true with an area above 0, the output written on success.
  bool FaceEvalMassProps(int32_t face, double& area, double accuracy);
  // Appends the positive areas; true when every entry gave one.
  bool FacesAskAreas(const std::vector<int32_t>& faces, std::vector<double>& areas);
  // The groups go to the kernel as pairs of count and array; the result is the caller's.
  bool FaceClassifyDetails(const std::vector<std::vector<int32_t>>& groups, const int* kinds,
                           const LX_FACE_classify_details_o_t& options,
                           LX_FACE_classify_details_r_s& result);
  // 547 when the section is incomplete; otherwise the kernel's code, with a body appended per
  // section body.
  int32_t FaceMakeSectWithSurfs(const std::vector<int32_t>& faces,
                                const std::vector<int32_t>& surfaces, std::vector<ZEMBody>& bodies,
                                ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking);

  // ---- Face neighbourhoods and face sets ----
  int32_t FaceAskFaceAcrossEdge(int32_t face, int32_t edge);
  int32_t EdgeAskOtherFace(int32_t face, int32_t edge);
  // Appends with duplicates; the vector's new size.
  int32_t FaceAskAdjacentFaces(int32_t face, std::vector<int32_t>& faces);
  // Appends each face of the set all of whose adjacent faces are in the set too, in input order.
  void FacesAskAdjacentFaces(const std::vector<int32_t>& faces, std::vector<int32_t>& out);
  void FaceAddNeighbourFacesToSet(int32_t face, std::set<int32_t>& faces);
  bool FaceAskAdjacentFaceSet(int32_t face, std::set<int32_t>& faces);
  bool FaceAskAdjacentFacesSorted(int32_t face, std::vector<int32_t>& faces);
  int32_t FaceAskOuterLoopNeighbours(int32_t face, std::vector<int32_t>& faces);
  void FaceAskVertexNeighbourFaces(int32_t face, std::set<int32_t>& faces);
  // Without the all flag, only the neighbours through vertices alone.
  int32_t FaceAskFacesAdjacent(int32_t face, std::vector<int32_t>& faces, bool all);
  int32_t FaceFindEdgesCommon(int32_t a, int32_t b, std::vector<int32_t>& edges);
  int32_t FaceFindFirstCommonEdge(int32_t a, int32_t b);
  bool FaceHasCommonEdge(int32_t a, int32_t b);
  int32_t FacesAskCommonVertices(int32_t a, int32_t b, std::vector<int32_t>& vertices);
  int32_t FacesShareVertex(int32_t a, int32_t b);
  bool FacesShareEssentialVertex(int32_t a, int32_t b);
  // The faces sharing an edge with every face of the list.
  void FaceHandlesAskAdjacentFaces(const std::vector<int32_t>& faces, std::set<int32_t>& adjacent);
  // The kernel finds a redundant edge on the face; false for anything else or a failure.
  bool TopolIdentifyRedundant(int32_t face);
  // Appends the faces across the smooth edges; analytic ones only with the flag.
  int32_t FaceFindSmoothNeighbours(int32_t face, bool analyticOnly, std::vector<int32_t>& faces);
  bool FacesMeetSmoothly(int32_t a, int32_t b);
  int32_t FaceHandlesAskAdjacentFaceList(const std::vector<int32_t>& faces,
                                         std::vector<int32_t>& adjacent);
  // Clears, then the faces adjacent to any of the faces (the faces themselves included when they
  // touch each other), in ascending tag order.
  void FacesAddAdjacentFaces(const std::vector<int32_t>& faces, std::vector<int32_t>& adjacent);
  void FacesAskCommonNeighbours(const std::vector<int32_t>& faces, std::vector<int32_t>& common);
  void FacesAskBoundaryFaces(const std::vector<int32_t>& faces, std::vector<int32_t>& boundary);
  void FacesAskInnerFaces(const std::vector<int32_t>& faces, std::vector<int32_t>& inner);
  void FacesAskBoundaryAndInnerEdges(const std::vector<int32_t>& faces,
                                     std::vector<int32_t>& boundary, std::vector<int32_t>& inner);

  // ---- Geometry creation and construction geometry ----
  int32_t CreatePoint(const Vec* position, const ZEMBody* body);
  int32_t CreateLine(const Vec* position, const Dir* direction, const ZEMBody* body);
  int32_t CreateCircle(const Vec* centre, const Dir* axis, double radius,
                       const Dir* referenceDirection, const ZEMBody* body);
  int32_t CreateEllipse(const Vec* centre, const Dir* axis, const Dir* referenceDirection,
                        double majorRadius, double minorRadius, const ZEMBody* body);
  int32_t CreatePlane(const Vec* position, const Dir* normal, const Dir* referenceDirection,
                      const ZEMBody* body);
  int32_t CreateCylinder(const Vec* position, const Dir* axis, double radius,
                         const Dir* referenceDirection, const ZEMBody* body);
  int32_t CreateSphere(const Vec* centre, double radius, const Dir* axis,
                       const Dir* referenceDirection, const ZEMBody* body);
  int32_t CreateCone(int32_t entity, double halfAngle, int32_t transform, bool& orientation,
                     const ZEMBody* body);
  int32_t CreateTorus(int32_t entity, double majorRadius, double minorRadius, int32_t transform,
                      bool& orientation, const ZEMBody* body);
  int32_t CreateGeometry(int32_t classCode, int32_t partition, const ZEMBody* body,
                         const Vec* position, const Dir* direction, const double* radius,
                         const double* halfAngle, const double* minorRadius,
                         const Dir* referenceDirection);
  // Clears, then fills.
  bool PartAskGeoms(int32_t part, std::vector<int32_t>& geometries);
  // Removes from the body's part all the geometry the body lists (its constructions' included);
  // true also when there is none or the list cannot be read.
  bool PartRemoveGeoms(ZEM::Version version, int32_t body);
  // Deletes the carrier body of a labelled curve when it is the part.
  bool PartRemoveGeom(int32_t part, int32_t geometry);

  // ---- B-curves and b-surfaces ----
  // The record's arrays are the caller's.
  bool BcurveAsk(int32_t curve, LX_BCURVE_sf_t& description);
  int32_t BcurveCreate(const LX_BCURVE_sf_t& description);
  int32_t BcurveCopy(int32_t curve);
  bool BcurveDescribe(int32_t entity, int32_t* curve, uint32_t* degree, std::vector<Vec>* vertices,
                      std::vector<double>* weights, std::vector<double>* knots, bool* rational,
                      bool* periodic, bool* closed, std::string* text);
  bool BcurvesAreEqual(int32_t a, int32_t b);
  bool BcurveIsInPlane(int32_t curve, int32_t entity);
  bool BcurveIsPeriodic(int32_t curve);
  int32_t BcurveRebuild(int32_t curve, const double* start, const double* end);
  // The record's arrays are the caller's.
  bool BsurfAsk(int32_t surface, LX_BSURF_sf_t& description);
  bool BsurfAskValue(int32_t surface, int32_t& form);

  // ---- Groups, loops, meshes and offsets ----
  int32_t GroupCreateFromEntities(int32_t part, const std::vector<int32_t>& entities);
  // An empty list changes nothing and answers false.
  bool GroupAddEntities(int32_t group, const std::vector<int32_t>& entities);
  bool GroupMergeEntities(int32_t group, const std::vector<int32_t>& entities);
  bool GroupRemoveEntities(int32_t group, const std::vector<int32_t>& entities);
  // The number removed.
  int32_t GroupEmpty(int32_t group);
  // Appends.
  void GroupAskEntities(int32_t group, std::vector<int32_t>& entities);
  int32_t GroupAskFirstEntityOfClass(int32_t tag);
  // The count; appended when a list is given.
  int32_t LoopAskEdges(int32_t loop, std::vector<int32_t>* edges);
  int32_t LoopAskFins(int32_t loop, std::vector<int32_t>* fins);
  int32_t LoopAskVertices(int32_t loop, std::vector<int32_t>* vertices);
  // 5419 when it cannot be read.
  int32_t LoopAskType(int32_t loop);
  static void MemoryFree(void* memory);
  bool OffsetAsk(int32_t offset, int32_t& underlying, double* distance);
  // An offset of the entity's surface by d; of an offset's underlying surface by both distances.
  int32_t OffsetCreateAndCompare(int32_t entity, double distance);
  // Appends the positions of a mesh's vertices; true when every one was read.
  bool MeshAskPositions(int32_t tag, std::vector<Vec>& positions);
  // The loop's boundary as a closed polyline (last point not repeated), with the extra points
  // given per edge inserted where they fall; true when not empty.
  bool LoopsAskBoundary(int32_t loop, double tolerance, std::vector<Vec>& polyline,
                        const std::map<int32_t, std::vector<Vec>>* extraPoints);
  // Inserts at most one extra point per segment of the polyline, at its place along the curve.
  void InsertPointsIntoPolyline(int32_t curve, std::vector<Vec>& points,
                                std::vector<double>& parameters, const std::vector<Vec>& extra);

  // ---- Edge chains and edge deletion ----
  // Connected chains of the edges, in input order, with the vertices used an odd number of times.
  void EdgesGroupIntoChains(const std::vector<int32_t>& edges,
                            std::vector<std::vector<int32_t>>& chains,
                            std::vector<std::vector<int32_t>>* ends);
  bool EdgeDelete(const std::vector<int32_t>& edges);
  // 0, a kernel code, or 525 for a body left failing its check or a chain that cannot merge.
  int32_t EdgeDeleteWireframe(const std::vector<int32_t>& edges);
  int32_t EdgeDeleteVersioned(ZEM::Version version, const std::vector<int32_t>& edges,
                              ScopedKernelRecord<LX_TOPOL_track_r_s>& tracking);
  int32_t EdgeDeleteMerging(const std::vector<int32_t>& edges, LX_ENTITY_track_r_s* tracking);
  bool EdgeAttachCurve(int32_t edge, int32_t curve);
  // Fills the faults' states when asked; true when there is none.
  bool EdgeCheck(int32_t edge, std::vector<int32_t>* faults);

  // ---- Edge removal, body builders and edge matching ----
  // What one splitting call needs to clean up afterwards: the attributed owners that the kernel
  // copied into new bodies.
  struct SplitCleanUp {
    ZEM::Version version = ZEM::Version_15_03;
    int32_t attdef = 0;
    int32_t body = 0;
    int32_t highestTag = 0;
  };
  void DeleteNewlyAttributedOwners(const SplitCleanUp& record, int32_t entity);
  bool VertexRemoveEdge(ZEM::Version version, int32_t vertex, int32_t edge, int32_t attdef,
                        int32_t* newEntity);
  bool EdgeRemoveToBodies(ZEM::Version version, const std::vector<int32_t>& edges, bool flag,
                          std::vector<ZEMBody>& remaining, std::vector<ZEMBody>& removed,
                          std::vector<std::pair<int32_t, int32_t>>& pairs, int32_t attdef);
  // Joins the laminar edges of each pair.
  bool BodyKnit(int32_t body, const std::vector<std::pair<int32_t, int32_t>>& pairs);
  // Clears, then appends.
  bool BodyDisjoin(int32_t body, std::vector<ZEMBody>& bodies);
  // One edge per curve, written at the index of its curve; ellipse data goes with the curve
  // when the edges are asked for.
  int32_t CurvesMakeWireBody(const std::vector<int32_t>& curves,
                             const std::vector<std::pair<double, double>>& intervals,
                             std::vector<int32_t>* edges);
  int32_t EdgeAskCommonShell(int32_t a, int32_t b);
  int32_t BodyAskOpenEndVertices(ZEM::Version version, int32_t body,
                                 std::vector<int32_t>& vertices);
  bool BodyLiesInPlane(ZEM::Version version, int32_t body, int32_t geometry);
  bool EdgesMatch(int32_t a, int32_t b, bool strict);
  bool MatchEdgesAtVertexPair(int32_t vertexA, const std::vector<int32_t>& edgesA, int32_t vertexB,
                              const std::vector<int32_t>& edgesB, bool strict,
                              const std::map<int32_t, std::set<int32_t>>& candidates,
                              std::map<int32_t, int32_t>& aToB, std::map<int32_t, int32_t>& bToA);
  bool VertexDeleteAcorn(int32_t vertex);
  // True also for an empty list.
  bool LoopDeleteFromSheetBody(std::vector<int32_t> loops);
  // The bodies the kernel answers fill the list when given.
  bool FaceDeleteFromSheet(const std::vector<int32_t>& faces, bool keepEdges,
                           std::vector<int32_t>* bodies);

  // ---- Circles, cones, blend surfaces, body sections and details ----
  void CircleAsk(int32_t circle, Vec& axis, Vec& referenceDirection, double centre[3],
                 double& radius);
  // 0.0 when either edge's curve is no circle.
  double CircleCentreDistanceOfEdges(int32_t a, int32_t b);
  // The height of the edge's arc over the chord between the two points; -1.0 when not asked well.
  double EdgeArcHeight(int32_t edge, int32_t firstPoint, int32_t secondPoint);
  bool ConeRadiusAtPoint(int32_t entity, const Vec& point, double& radius);
  // The sense's sign says whether the edge runs with the new circle.
  bool EdgeReplaceCircle(int32_t edge, int32_t circle, int32_t sense);
  // Appends the two values; true when the vector then holds exactly two.
  bool BlendsfAsk(int32_t blend, std::vector<double>& values);
  bool BodyIdentifyDetails(int32_t body, const std::vector<int32_t>& kinds,
                           const LX_BODY_identify_details_o_t& options,
                           std::vector<std::vector<int32_t>>& faces, std::vector<int32_t>& found);
  // 547 when the section is incomplete; otherwise the kernel's code, with the section bodies
  // appended.
  int32_t BodyMakeSectionWithSurfs(const std::vector<ZEMBody>& bodies,
                                   const std::vector<int32_t>& surfaces,
                                   std::vector<ZEMBody>& results,
                                   ScopedKernelRecord<LX_TOPOL_track_r_s>* tracking);

  // ---- Curves (engine parameters unless said) ----
  bool CurveEval(int32_t curve, double parameter, int32_t derivatives, std::vector<Vec>& values);
  bool CurveEvalCurvature(int32_t curve, double parameter, Vec* position, Vec* tangent,
                          double* curvature);
  bool CurveEvalHanded(int32_t curve, double parameter, int32_t derivatives, bool rightHand,
                       std::vector<Vec>& values);
  bool CurveAskInterval(int32_t curve, double interval[2]);
  bool CurveAskParam(int32_t curve, double interval[2], bool* periodic);
  bool CurveParameteriseVector(int32_t curve, const Vec& position, double* parameter,
                               int32_t* code);
  // The least distance among the kernel's local ranges that end on the curve.
  bool CurveRangeLocalVector(int32_t curve, const Vec& position, double& distance);
  // The engine parameter of the nearest interior point.
  bool CurveRangeLocalVectorMapped(int32_t curve, const Vec& position, double* parameter);
  // Over the interval (kernel parameters), or the curve's own range.
  bool CurveFindNonAlignedBox(int32_t curve, const double* interval, Vec* centre,
                              std::vector<Dir>* axes, std::vector<double>* extents,
                              int32_t* result);
  // Intervals in engine parameters (the curve's own when null); the parameters answered are the
  // engine's too. The lists given are cleared first.
  bool CurveIntersectCurve(int32_t a, int32_t b, const double* intervalA, const double* intervalB,
                           int32_t option, std::vector<Vec>* points, std::vector<double>* onA,
                           std::vector<double>* onB);
  // True and count 0 for lines, circles and ellipses; the parameters copied up to the capacity,
  // the count always the kernel's.
  bool CurveFindDiscontinuity(int32_t curve, int32_t* count, double* parameters, int32_t capacity);
  // Kernel parameters; true when there are none (also when the kernel cannot be asked).
  bool CurveFindDiscontinuities(int32_t curve, const double* interval,
                                std::vector<double>* parameters);
  // Imprints the curve's projection on the face (option); the new edges on the face when asked.
  bool CurveProject(int32_t curve, const double interval[2], int32_t face, int32_t option,
                    std::vector<int32_t>* edges);

  // ---- Body comparison (sources in LXUtilsBodyCompare.cpp) ----
  // 1 same, 0 different, 2 compare again with a higher fault limit.
  int32_t CheckBodyCompareResult(const LX_DEBUG_BODY_compare_r_s& result,
                                 const LX_DEBUG_BODY_compare_o_t& options, double tolerance,
                                 std::vector<std::pair<int32_t, int32_t>>* differences);
  bool BodiesAreEqual(ZEM::Version version, int32_t a, int32_t b, bool report,
                      const char* reportFile, double tolerance, bool attachedGeometry,
                      bool byIdentifier, bool matching,
                      std::vector<std::pair<int32_t, int32_t>>* differences);
  bool CompareBodiesByVerticesAndEdges(ZEM::Version version, int32_t a, int32_t b, bool matching,
                                       std::vector<std::pair<int32_t, int32_t>>* differences);

 private:
  std::unique_ptr<EllipseDataCache> m_ellipseDataCache;
};

}  // namespace ZEMUNIT015
