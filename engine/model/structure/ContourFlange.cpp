/*
 * Builds, checks and stores a grid of face references, one list per column with row 0 next to the
 * base, and answers questions about its plates and connectors. Create and SerializeLists test the
 * raw lists first and only then call SetReferences, so a flange made either way starts with
 * equally long columns and no plate in two cells. Queries go from reference to face tag to plate
 * through the session at call time, with 0 meaning none. SetReferences binds the references with
 * AddObject, and Destroy and RemoveReference release them with RemoveObject.
 */
#include "model/structure/ContourFlange.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

int32_t FaceOf(const Reference* reference) {
  return reference != nullptr ? reference->GetEntityTag() : 0;
}

// A null reference, a zero tag and a null session all give 0, so the queries can chain lookups
// without testing each step.
int32_t PlateOf(Interaction* session, const Reference* reference) {
  const int32_t face = FaceOf(reference);
  return face != 0 && session != nullptr ? session->FaceGetPlate(face) : 0;
}

// The plane of a face, without face sense.
bool PlaneOf(int32_t face, Vec& point, Dir& normal) {
  // Face 0 is what FaceOf returns for a missing reference, so it is turned away before the
  // geometry query. For a face that is not planar the result is false and the point and normal
  // must not be used.
  if (face == 0) return false;
  LXUtils lx;
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

// Plate 0 adds nothing, so a column without a base plate or an empty cell needs no test in the
// callers. The pairs carry no instance.
void AppendLayerFaces(Interaction* session, int32_t plate, std::vector<RefDefPair>& out) {
  if (plate == 0) return;
  std::vector<int32_t> faces;
  KWMUtils::PlateAskLayerFaces(session->GetVersion(), plate, faces, nullptr);
  for (int32_t face : faces) out.emplace_back(face, nullptr);
}

// Stores any code, success included, and accepts a null result; Create uses it to reset the
// caller's value before checking.
void Fail(ZEM::ResultType* result, ZEM::ResultType code) {
  if (result != nullptr) *result = code;
}

// A vector of Reference pointers does not convert to a vector of TaggedEntity pointers, so the
// elements are converted one by one for CompareObjectVectors.
std::vector<TaggedEntity*> AsEntities(const std::vector<Reference*>& references) {
  return std::vector<TaggedEntity*>(references.begin(), references.end());
}

}  // namespace

// Only sets the object type. ObjectCreated and registration are left to Create and CreateFromXML,
// which lets RollbackCreateState build an unregistered holder with a null session.
ContourFlange::ContourFlange(Interaction* session) : SerializableObject(session) {
  SetObjectType(kObjectType);
}

// ---- Creation and its checks ----

ContourFlange* ContourFlange::Create(Interaction* session, const ReferenceGrid& columns,
                                     const ReferenceGrid& topRowThicknessFaces,
                                     const std::vector<Reference*>& baseFaceReferences,
                                     bool isOpen, ZEM::ResultType* result) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  Fail(result, code);
  // The order matters: the first check proves that the base list, the columns and their cells are
  // filled and non-null, and the later ones call front() on them without testing. Evaluation stops
  // at the first refusal, so code holds the reason of that check alone.
  const bool passed =
      session != nullptr &&
      CheckContourFlangeReferences(session, baseFaceReferences, columns, isOpen, false) &&
      CheckTopRowThicknessFaces(session, columns, topRowThicknessFaces) &&
      CheckColumnBends(session, baseFaceReferences, columns, &code) &&
      CheckColumnBaseLinesCoplanar(session, baseFaceReferences, columns, &code);
  if (!passed) {
    // The reference and thickness face checks give no code of their own, so a code still at
    // success here means one of them, or a null session, refused.
    Fail(result, code != ZEM::ResultTypeSuccess ? code : ZEM::ResultTypeObjectNotFound);
    return nullptr;
  }
  // Nothing is allocated until all checks have passed, so a refusal leaves no object to undo.
  auto* flange = new ContourFlange(session);
  flange->m_isOpen = isOpen;
  flange->ObjectCreated();
  flange->SetReferences(baseFaceReferences, columns, topRowThicknessFaces);
  flange->RegisterWithInteraction();
  return flange;
}

// Accepts a planar layer face that is not seen through an instance and whose plate is not yet in
// plates. The caller passes the same set for all references, which is how a plate used twice is
// found. The session must not be null.
bool ContourFlange::CheckPlateFaceReference(Interaction* session, const Reference* reference,
                                            std::set<int32_t>& plates, int32_t& plate) {
  plate = 0;
  if (reference == nullptr || reference->GetInstance() != nullptr) return false;
  const int32_t face = reference->GetEntityTag();
  if (!session->FaceIsLayerFace(face)) return false;
  LXUtils lx;
  if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_plane)
    return false;
  plate = session->FaceGetPlate(face);
  if (plate == 0) return false;
  // The insertion fails when the plate is already in the set. With plates 10 and 11 recorded,
  // another face on 11 is refused even if it is a different face.
  return plates.insert(plate).second;
}

// Checks the shape of the lists and each reference in them: at least two columns, all of the same
// non-zero length, with all faces on one body and no plate shared between cells or between a cell
// and a base.
bool ContourFlange::CheckContourFlangeReferences(Interaction* session,
                                                 const std::vector<Reference*>& baseFaceReferences,
                                                 const ReferenceGrid& columns, bool,
                                                 bool reading) {
  const size_t numColumns = columns.size();
  if (numColumns < 2) return false;
  // There is either one base face for all columns or one per column: three columns accept one or
  // three references, but not two.
  if (baseFaceReferences.size() != 1 && baseFaceReferences.size() != numColumns) return false;
  std::set<int32_t> plates;
  int32_t plate = 0;
  Reference* first = baseFaceReferences.front();
  if (!CheckPlateFaceReference(session, first, plates, plate)) return false;
  const ZEMBody body = session->EntityGetParentBody(first->GetEntityTag());
  auto onBody = [&](const Reference* reference) {
    return session->EntityGetParentBody(reference->GetEntityTag()) == body;
  };
  for (size_t i = 1; i < baseFaceReferences.size(); ++i) {
    Reference* reference = baseFaceReferences[i];
    // The first reference may be repeated for later columns that share its base. It is skipped
    // because its plate is already in the set and would be refused as a duplicate.
    if (reference == first) continue;
    // The plate check comes first because it rejects null, which onBody would dereference.
    if (!CheckPlateFaceReference(session, reference, plates, plate) || !onBody(reference))
      return false;
  }
  const size_t numRows = columns.front().size();
  if (numRows == 0) return false;
  for (const std::vector<Reference*>& column : columns) {
    if (column.size() != numRows) return false;
    for (Reference* reference : column)
      if (!CheckPlateFaceReference(session, reference, plates, plate) || !onBody(reference))
        return false;
  }
  // Column 0's bends may be held by other constructions; the other columns' may not.
  std::set<int32_t> laterPlates;
  // On reading the set stays empty. CheckBendsFree then knows base plates only and, since it skips
  // joints between two of those, refuses nothing.
  if (!reading)
    for (size_t c = 1; c < numColumns; ++c)
      for (Reference* reference : columns[c]) laterPlates.insert(PlateOf(session, reference));
  return CheckBendsFree(session, laterPlates, baseFaceReferences);
}

// Refuses when a joint among the given plates and the base plates is already held by a bend
// construction, a coordinate system or a plate construction's heal plane. The set is taken by
// value because the base plates are added to it.
bool ContourFlange::CheckBendsFree(Interaction* session, std::set<int32_t> plates,
                                   const std::vector<Reference*>& baseFaceReferences) {
  const std::vector<PlateConstruction*>& plateConstructions = session->GetPlateConstructions();
  // Without any of these constructions no joint can be held, so the walk over the plates is saved.
  if (session->GetBendConstructions().empty() && plateConstructions.empty() &&
      session->GetCoordinateSystems().empty())
    return true;
  std::set<int32_t> basePlates;
  for (const Reference* reference : baseFaceReferences)
    if (const int32_t plate = PlateOf(session, reference); plate != 0) {
      plates.insert(plate);
      basePlates.insert(plate);
    }
  const ZEM::Version version = session->GetVersion();
  std::set<int32_t> met;
  for (int32_t plate : plates) {
    std::vector<int32_t> joints;
    KWMUtils::PlateAskJoints(version, plate, &joints, nullptr);
    for (int32_t joint : joints) {
      // A joint between two plates of the set is reported from both of them; it is looked at only
      // the first time.
      if (!met.insert(joint).second) continue;
      int32_t a = 0;
      int32_t b = 0;
      ZEM::ResultType asked = ZEM::ResultTypeSuccess;
      KWMUtils::JointAskPlates(version, joint, a, &b, &asked);
      if (asked != ZEM::ResultTypeSuccess) continue;
      // A joint that leads to a plate outside the set is no concern of this check, so a bend from
      // a later column to an unrelated plate may be held.
      if (plates.count(a) == 0 || plates.count(b) == 0) continue;
      // A joint between two base plates is not a bend of the flange itself, so it may be held by
      // something else.
      if (basePlates.count(a) != 0 && basePlates.count(b) != 0) continue;
      if (session->FindBendConstruction(joint) != nullptr) return false;
      if (session->FindCoordinateSystem(joint, nullptr) != nullptr) return false;
      for (const PlateConstruction* construction : plateConstructions)
        if (construction != nullptr && construction->GetHealPlane(joint) != nullptr) return false;
    }
  }
  return true;
}

// Needs one list per column, though a list may be empty. Each entry must be a thickness face of
// the plate in the column's last row, and the same reference may not occur twice in a list.
bool ContourFlange::CheckTopRowThicknessFaces(Interaction* session, const ReferenceGrid& columns,
                                              const ReferenceGrid& topRowThicknessFaces) {
  if (topRowThicknessFaces.size() != columns.size()) return false;
  for (size_t c = 0; c < columns.size(); ++c) {
    const int32_t topPlate = columns[c].empty() ? 0 : PlateOf(session, columns[c].back());
    std::set<const Reference*> seen;
    for (const Reference* reference : topRowThicknessFaces[c]) {
      if (reference == nullptr || !seen.insert(reference).second) return false;
      const int32_t face = reference->GetEntityTag();
      if (!session->FaceIsThicknessFace(face) || session->FaceGetPlate(face) != topPlate)
        return false;
    }
  }
  return true;
}

bool ContourFlange::CheckColumnBends(Interaction* session,
                                     const std::vector<Reference*>& baseFaceReferences,
                                     const ReferenceGrid& columns, ZEM::ResultType* result) {
  const ZEM::Version version = session->GetVersion();
  const int32_t basePlate = PlateOf(session, baseFaceReferences.front());
  for (const std::vector<Reference*>& column : columns) {
    int32_t previous = basePlate;
    for (const Reference* reference : column) {
      const int32_t plate = PlateOf(session, reference);
      std::vector<int32_t> candidates;
      std::vector<int32_t> edges;
      KWMUtils::JointCandidateFaces(version, previous, plate, candidates, edges);
      // Two plates without candidate faces pass unchecked. Only a pair that has candidates must
      // also yield both an inner and an outer face.
      if (!candidates.empty()) {
        int32_t inner = 0;
        int32_t outer = 0;
        // The candidate query has had this list as output, so it is emptied before the next query
        // uses it.
        edges.clear();
        KWMUtils::JointFindInnerAndOuterFaces(version, previous, plate, inner, outer, edges);
        if (inner == 0 || outer == 0) {
          Fail(result, ZEM::ResultTypeBendWithoutInnerAndOuterFaces);
          return false;
        }
      }
      // Moves the pair one row up: plates 11, 12 and 13 in a column are compared as 11 with 12,
      // then 12 with 13.
      previous = plate;
    }
  }
  return true;
}

// Intersects each column's base face plane with its first row plane and requires all these lines
// to lie in one plane, fixed by column 0. Parallel planes or a face that is not planar fail with
// the same code.
bool ContourFlange::CheckColumnBaseLinesCoplanar(Interaction* session,
                                                 const std::vector<Reference*>& baseFaceReferences,
                                                 const ReferenceGrid& columns,
                                                 ZEM::ResultType* result) {
  auto fail = [result] {
    Fail(result, ZEM::ResultTypeBaseLinesNotCoplanar);
    return false;
  };
  Vec basePoint;
  Dir baseNormal;
  Vec rowPoint;
  Dir rowNormal;
  Vec linePoint;
  Dir lineDirection;
  if (!PlaneOf(FaceOf(baseFaceReferences.front()), basePoint, baseNormal) ||
      !PlaneOf(FaceOf(columns.front().front()), rowPoint, rowNormal) ||
      !IntersectPlanes(basePoint, baseNormal, rowPoint, rowNormal, &linePoint, &lineDirection))
    return fail();
  // The point and normal are kept as copies because the loop below reuses linePoint, baseNormal
  // and lineDirection for each further column.
  const Vec flangePoint = linePoint;
  // With one base plate the base face itself is the common plane. With several, the plane holds
  // column 0's line and is square to its base face: for an upright base with normal along y and a
  // line along x, it is the horizontal plane through that line.
  const Dir flangeNormal =
      AreBaseFacesOnOnePlate(session, static_cast<int>(columns.size()), baseFaceReferences)
          ? baseNormal
          : Dir::UnitNormal(baseNormal, lineDirection);
  for (size_t c = 1; c < columns.size(); ++c) {
    const Reference* base =
        baseFaceReferences.size() == 1 ? baseFaceReferences.front() : baseFaceReferences[c];
    if (!PlaneOf(FaceOf(base), basePoint, baseNormal) ||
        !PlaneOf(FaceOf(columns[c].front()), rowPoint, rowNormal) ||
        !IntersectPlanes(basePoint, baseNormal, rowPoint, rowNormal, &linePoint,
                         &lineDirection) ||
        !IsLineInPlane(linePoint, lineDirection, flangePoint, flangeNormal))
      return fail();
  }
  return true;
}

// An index past the end of the list falls back to the first reference, which trivially matches.
// Plates are compared rather than references, so two different faces of one plate count as one
// base.
bool ContourFlange::AreBaseFacesOnOnePlate(Interaction* session, int n,
                                           const std::vector<Reference*>& references) {
  if (references.size() < 2 || n < 2) return true;
  const int32_t first = PlateOf(session, references.front());
  for (int i = 1; i < n; ++i) {
    const Reference* reference =
        static_cast<size_t>(i) < references.size() ? references[i] : references.front();
    if (PlateOf(session, reference) != first) return false;
  }
  return true;
}

// Binds what it stores but does not release references held before, so it belongs on a flange
// whose lists are still empty, as in Create.
void ContourFlange::SetReferences(const std::vector<Reference*>& baseFaceReferences,
                                  const ReferenceGrid& columns,
                                  const ReferenceGrid& topRowThicknessFaces) {
  ObjectModified();
  m_baseFaceReferences = baseFaceReferences;
  m_columns = columns;
  m_topRowThicknessFaces = topRowThicknessFaces;
  // One base reference may stand for several columns, so it is bound once however often it is
  // listed. Destroy releases base references by the same count.
  std::set<Reference*> bound;
  for (Reference* reference : m_baseFaceReferences)
    if (reference != nullptr && bound.insert(reference).second) reference->AddObject(this);
  for (const std::vector<Reference*>& column : m_columns)
    for (Reference* reference : column)
      if (reference != nullptr) reference->AddObject(this);
  for (const std::vector<Reference*>& faces : m_topRowThicknessFaces)
    for (Reference* reference : faces)
      if (reference != nullptr) reference->AddObject(this);
  // Worked out last because it needs the new column count and base list. The answer is kept, not
  // recomputed when plates change later.
  m_singleBasePlate = AreBaseFacesOnOnePlate(GetInteraction(), GetNumColumns(),
                                             m_baseFaceReferences);
}

// ---- Grid queries ----

int ContourFlange::GetNumColumns() const { return static_cast<int>(m_columns.size()); }

int ContourFlange::GetNumRows() const {
  return m_columns.empty() ? 0 : static_cast<int>(m_columns.front().size());
}

Reference* ContourFlange::GetReference(int column, int row) const {
  if (column < 0 || column >= GetNumColumns() || row < 0 || row >= GetNumRows()) return nullptr;
  const std::vector<Reference*>& cells = m_columns[column];
  // The row limit comes from column 0, so a shorter column is tested here as well.
  return static_cast<size_t>(row) < cells.size() ? cells[row] : nullptr;
}

int32_t ContourFlange::GetPlate(int column, int row) const {
  return PlateOf(GetInteraction(), GetReference(column, row));
}

Reference* ContourFlange::GetBaseFaceReferenceForColumn(int column) const {
  if (column < 0 || column >= GetNumColumns() || m_baseFaceReferences.empty()) return nullptr;
  if (m_baseFaceReferences.size() == 1) return m_baseFaceReferences.front();
  return static_cast<size_t>(column) < m_baseFaceReferences.size() ? m_baseFaceReferences[column]
                                                                   : nullptr;
}

int32_t ContourFlange::GetBaseFaceForColumn(int column) const {
  return FaceOf(GetBaseFaceReferenceForColumn(column));
}

int32_t ContourFlange::GetColumnBasePlate(int column) const {
  return PlateOf(GetInteraction(), GetBaseFaceReferenceForColumn(column));
}

ZEMBody ContourFlange::GetBody() const {
  const int32_t face = GetBaseFaceForColumn(0);
  Interaction* session = GetInteraction();
  LXUtils lx;
  // The stored tag can outlive its face, so it is tested for being live before the session is
  // asked for its body.
  if (face == 0 || session == nullptr || !lx.EntityIs(face)) return ZEMBody();
  return session->EntityGetParentBody(face);
}

int ContourFlange::GetColumnForPlate(int32_t plate) const {
  for (int c = 0; c < GetNumColumns(); ++c)
    for (int r = 0; r < static_cast<int>(m_columns[c].size()); ++r)
      if (GetPlate(c, r) == plate) return c;
  return -1;
}

// Searches column by column, so the lowest column decides the row. With columns {11, 12} and {21,
// 22}, plate 22 gives row 1 and appends 12 and 22. When nothing is found rowPlates is left as it
// was.
void ContourFlange::GetRowForPlate(int32_t plate, int& row, std::vector<int>& rowPlates) const {
  row = -1;
  for (int c = 0; c < GetNumColumns() && row < 0; ++c)
    for (int r = 0; r < static_cast<int>(m_columns[c].size()); ++r)
      if (GetPlate(c, r) == plate) {
        row = r;
        break;
      }
  if (row < 0) return;
  for (int c = 0; c < GetNumColumns(); ++c) rowPlates.push_back(GetPlate(c, row));
}

void ContourFlange::GetColumnPlates(std::vector<std::vector<int>>& plates) const {
  for (int c = 0; c < GetNumColumns(); ++c) {
    std::vector<int> column;
    for (int r = 0; r < static_cast<int>(m_columns[c].size()); ++r)
      column.push_back(GetPlate(c, r));
    plates.push_back(std::move(column));
  }
}

void ContourFlange::GetTopRowThicknessFaceTagsForColumn(int column,
                                                        std::vector<int>& tags) const {
  if (column < 0 || column >= GetNumColumns() ||
      static_cast<size_t>(column) >= m_topRowThicknessFaces.size())
    return;
  for (const Reference* reference : m_topRowThicknessFaces[column]) tags.push_back(FaceOf(reference));
}

// The column must be in range, as it is not tested here. Index 0 is the base and row r sits at
// index r + 1, so neighbours in the chain are the plates of one bend.
std::vector<int32_t> ContourFlange::ColumnChain(int column) const {
  std::vector<int32_t> chain{GetColumnBasePlate(column)};
  for (int r = 0; r < static_cast<int>(m_columns[column].size()); ++r)
    chain.push_back(GetPlate(column, r));
  return chain;
}

// Finds the columns of the connector's two plates. With base 10 and column 0 holding 11 and 12,
// connector 11-12 finds both in column 0, while 10-11 finds only 11 and is accepted because 10 is
// that column's base. A connector between plates of two columns gives -1.
int ContourFlange::GetColumnForRowConnector(int32_t connector) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return -1;
  int32_t a = 0;
  int32_t b = 0;
  ZEM::ResultType asked = ZEM::ResultTypeSuccess;
  KWMUtils::JointAskPlates(session->GetVersion(), connector, a, &b, &asked);
  int columnA = -1;
  int columnB = -1;
  if (asked == ZEM::ResultTypeSuccess)
    for (int c = 0; c < GetNumColumns() && (columnA < 0 || columnB < 0); ++c)
      for (int r = 0; r < static_cast<int>(m_columns[c].size()); ++r) {
        const int32_t plate = GetPlate(c, r);
        if (plate == a && columnA < 0)
          columnA = c;
        else if (plate == b && columnB < 0)
          columnB = c;
        if (columnA >= 0 && columnB >= 0) break;
      }
  // Also covers the case where neither plate was found or the plates could not be asked: both are
  // -1, and so is the result.
  if (columnA == columnB) return columnA;
  if (columnA < 0) return GetColumnBasePlate(columnB) == a ? columnB : -1;
  if (columnB < 0) return GetColumnBasePlate(columnA) == b ? columnA : -1;
  return -1;
}

// Takes the connector's two positions in its own column chain and looks for a joint at the same
// positions in each column. In {10, 11, 12} connector 11-12 has positions 1 and 2, so a column
// {10, 21, 22} gives the joint of 21 and 22. Columns without such a joint add nothing, so the
// result can be shorter than the column count.
void ContourFlange::GetAllConnectorsInSameRowAs(int32_t connector,
                                                std::vector<int>& connectors) const {
  Interaction* session = GetInteraction();
  const int column = GetColumnForRowConnector(connector);
  if (session == nullptr || column < 0) return;
  const ZEM::Version version = session->GetVersion();
  int32_t a = 0;
  int32_t b = 0;
  // The result code is not needed: GetColumnForRowConnector has just asked the same question and
  // returns -1 when it fails.
  KWMUtils::JointAskPlates(version, connector, a, &b, nullptr);
  const std::vector<int32_t> own = ColumnChain(column);
  const auto i = std::find(own.begin(), own.end(), a) - own.begin();
  const auto j = std::find(own.begin(), own.end(), b) - own.begin();
  const auto size = static_cast<ptrdiff_t>(own.size());
  if (i >= size || j >= size) return;
  for (int c = 0; c < GetNumColumns(); ++c) {
    const std::vector<int32_t> chain = ColumnChain(c);
    if (i >= static_cast<ptrdiff_t>(chain.size()) || j >= static_cast<ptrdiff_t>(chain.size()))
      continue;
    int32_t joint = 0;
    if (KWMUtils::PlatesFindJoint(version, chain[i], chain[j], joint, nullptr) && joint != 0)
      connectors.push_back(joint);
  }
}

bool ContourFlange::IsBaseFaceReference(Reference* reference) const {
  return std::find(m_baseFaceReferences.begin(), m_baseFaceReferences.end(), reference) !=
         m_baseFaceReferences.end();
}

// ---- Reference-definition pairs ----

void ContourFlange::InsertColumnRDPs(int column, std::vector<RefDefPair>& out,
                                     bool withTopRowThicknessFaces, bool withBasePlate) const {
  Interaction* session = GetInteraction();
  if (session == nullptr || column < 0 || column >= GetNumColumns()) return;
  for (int r = 0; r < static_cast<int>(m_columns[column].size()); ++r)
    AppendLayerFaces(session, GetPlate(column, r), out);
  if (withTopRowThicknessFaces && static_cast<size_t>(column) < m_topRowThicknessFaces.size())
    for (const Reference* reference : m_topRowThicknessFaces[column])
      if (reference != nullptr) out.push_back(reference->GetRefDefPair());
  if (withBasePlate) AppendLayerFaces(session, GetColumnBasePlate(column), out);
}

void ContourFlange::InsertRowRDPs(int row, std::vector<RefDefPair>& out) const {
  const int rows = GetNumRows();
  // The row after the last is valid on purpose and selects the thickness faces: with two rows, 0
  // and 1 are plates and 2 is the top.
  if (row < 0 || row > rows) return;
  if (row == rows) {
    for (const std::vector<Reference*>& faces : m_topRowThicknessFaces)
      for (const Reference* reference : faces)
        if (reference != nullptr) out.emplace_back(reference->GetEntityTag(), nullptr);
    return;
  }
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  for (int c = 0; c < GetNumColumns(); ++c) AppendLayerFaces(session, GetPlate(c, row), out);
}

void ContourFlange::InsertBasePlateRDPs(std::vector<RefDefPair>& out) const {
  Interaction* session = GetInteraction();
  if (session == nullptr || GetNumColumns() == 0) return;
  // Columns on one base plate would each add the same layer faces, so they are taken once, through
  // column 0.
  if (m_singleBasePlate) {
    AppendLayerFaces(session, GetColumnBasePlate(0), out);
    return;
  }
  for (int c = 0; c < GetNumColumns(); ++c) AppendLayerFaces(session, GetColumnBasePlate(c), out);
}

// ---- Test hooks ----

void ContourFlange::TestSetIsOpen() {
  ObjectModified();
  m_isOpen = true;
}

// Returns the address of the list entry so that the test hooks can replace it in place. The
// pointer is good only until the list changes.
Reference** ContourFlange::InvalidSlot(int which) {
  switch (which) {
    case 0:
      if (!m_columns.empty() && !m_columns.back().empty()) return &m_columns.back().front();
      return nullptr;
    case 1:
      if (!m_topRowThicknessFaces.empty() && !m_topRowThicknessFaces.back().empty())
        return &m_topRowThicknessFaces.back().front();
      return nullptr;
    case 2:
      return m_baseFaceReferences.empty() ? nullptr : &m_baseFaceReferences.front();
    default:
      return nullptr;
  }
}

void ContourFlange::TestMakeInvalid(int which) {
  Reference** slot = InvalidSlot(which);
  // One placeholder exists at a time; a second call is ignored until TestDestroyInvalid has
  // cleared the first.
  if (slot == nullptr || m_placeholder != nullptr) return;
  if (*slot != nullptr) (*slot)->RemoveObject(this);
  m_placeholder = new Reference(nullptr);
  *slot = m_placeholder;
}

// Must be called with the same number as TestMakeInvalid, otherwise the list keeps pointing at the
// released placeholder when Destroy walks it. Setting the entry to null first makes Destroy skip
// it.
void ContourFlange::TestDestroyInvalid(int which) {
  Reference** slot = InvalidSlot(which);
  if (slot != nullptr && *slot == m_placeholder) *slot = nullptr;
  if (m_placeholder != nullptr) m_placeholder->Release();
  m_placeholder = nullptr;
  Destroy();
}

// ---- Persistent slots ----

bool ContourFlange::CheckValidity(std::vector<TaggedEntity*>& bad,
                                  std::vector<ZEM::InvalidityType>& types) {
  SerializableObject::CheckValidity(bad, types);
  if (GetObjectType() != kObjectType) {
    bad.push_back(this);
    types.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  for (const std::vector<Reference*>& column : m_columns)
    for (Reference* reference : column) CheckValidityOfObject(reference, bad, types);
  for (const std::vector<Reference*>& faces : m_topRowThicknessFaces)
    for (Reference* reference : faces) CheckValidityOfObject(reference, bad, types);
  for (Reference* reference : m_baseFaceReferences) CheckValidityOfObject(reference, bad, types);
  // Both lists are appended to, so entries the caller already had in bad also make this false.
  return bad.empty();
}

RollableEntity* ContourFlange::RollbackCreateState() {
  // The snapshot has no session and is not registered; it only carries the lists for a later
  // restore.
  auto* state = new ContourFlange(nullptr);
  CopyToState(state);
  return state;
}

void ContourFlange::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<ContourFlange*>(state) != nullptr) RestoreState(state);
}

// Copies pointers only and does not call AddObject, so a snapshot is not bound to the references
// it lists.
void ContourFlange::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<ContourFlange*>(state)) {
    copy->m_columns = m_columns;
    copy->m_topRowThicknessFaces = m_topRowThicknessFaces;
    copy->m_baseFaceReferences = m_baseFaceReferences;
    copy->m_isOpen = m_isOpen;
  }
}

// Puts the saved lists back without binding or releasing anything, the counterpart of CopyToState.
void ContourFlange::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<ContourFlange*>(state)) {
    m_columns = copy->m_columns;
    m_topRowThicknessFaces = copy->m_topRowThicknessFaces;
    m_baseFaceReferences = copy->m_baseFaceReferences;
    m_isOpen = copy->m_isOpen;
  }
}

std::set<Reference*> ContourFlange::DistinctReferences() const {
  std::set<Reference*> all(m_baseFaceReferences.begin(), m_baseFaceReferences.end());
  for (const std::vector<Reference*>& column : m_columns) all.insert(column.begin(), column.end());
  for (const std::vector<Reference*>& faces : m_topRowThicknessFaces)
    all.insert(faces.begin(), faces.end());
  all.erase(nullptr);
  return all;
}

// Mirrors SetReferences: one release per cell and per thickness entry, but one per distinct base
// reference. The two must be changed together or the bindings no longer balance.
void ContourFlange::Destroy() {
  for (const std::vector<Reference*>& column : m_columns)
    for (Reference* reference : column)
      if (reference != nullptr) reference->RemoveObject(this);
  const std::set<Reference*> bases(m_baseFaceReferences.begin(), m_baseFaceReferences.end());
  for (Reference* reference : bases)
    if (reference != nullptr) reference->RemoveObject(this);
  for (const std::vector<Reference*>& faces : m_topRowThicknessFaces)
    for (Reference* reference : faces)
      if (reference != nullptr) reference->RemoveObject(this);
  SerializableObject::Destroy();
}

// Losing a base or cell reference empties the whole flange, while losing a thickness face only
// shortens that column's list. A reference the flange does not hold changes nothing.
void ContourFlange::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  bool inGrid = IsBaseFaceReference(reference);
  for (const std::vector<Reference*>& column : m_columns)
    inGrid = inGrid || std::find(column.begin(), column.end(), reference) != column.end();
  if (inGrid) {
    // The grid cannot stand with a hole in it: the flange lets go of everything.
    ObjectModified();
    // DistinctReferences returns a set of its own, so the walk does not depend on the member
    // lists, and a base shared by several columns is released once.
    for (Reference* held : DistinctReferences()) held->RemoveObject(this);
    m_columns.clear();
    m_topRowThicknessFaces.clear();
    m_baseFaceReferences.clear();
    return;
  }
  for (std::vector<Reference*>& faces : m_topRowThicknessFaces) {
    auto found = std::find(faces.begin(), faces.end(), reference);
    if (found == faces.end()) continue;
    ObjectModified();
    reference->RemoveObject(this);
    // Erasing invalidates iterators into this list, and the method returns straight after. The
    // list itself stays, even empty, so the thickness lists still match the columns.
    faces.erase(found);
    return;
  }
}

// Orders by the cheap differences first, the open flag and then the list sizes, and compares
// references last. Three columns against two give 1 without looking at any cell.
int ContourFlange::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  auto* flange =
      other->GetObjectType() == kObjectType ? dynamic_cast<ContourFlange*>(other) : nullptr;
  if (flange == nullptr) return 1;
  if ((r = CompareBools(m_isOpen, flange->m_isOpen)) != 0) return r;
  if ((r = GetNumColumns() - flange->GetNumColumns()) != 0) return r;
  if ((r = static_cast<int>(m_topRowThicknessFaces.size()) -
           static_cast<int>(flange->m_topRowThicknessFaces.size())) != 0)
    return r;
  if ((r = static_cast<int>(m_baseFaceReferences.size()) -
           static_cast<int>(flange->m_baseFaceReferences.size())) != 0)
    return r;
  // Stops at the end of the shorter grid, which is why the numbers of lists are compared before it
  // is used. Differences inside a list are left to CompareObjectVectors.
  auto lists = [mode](const ReferenceGrid& mine, const ReferenceGrid& theirs) {
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
      std::vector<TaggedEntity*> a = AsEntities(mine[i]);
      std::vector<TaggedEntity*> b = AsEntities(theirs[i]);
      if (const int compared = CompareObjectVectors(a, b, mode); compared != 0) return compared;
    }
    return 0;
  };
  if ((r = lists(m_columns, flange->m_columns)) != 0) return r;
  if ((r = lists(m_topRowThicknessFaces, flange->m_topRowThicknessFaces)) != 0) return r;
  std::vector<TaggedEntity*> a = AsEntities(m_baseFaceReferences);
  std::vector<TaggedEntity*> b = AsEntities(flange->m_baseFaceReferences);
  return CompareObjectVectors(a, b, mode);
}

// ---- Snapshot XML ----

bool ContourFlange::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ContourFlange")) return false;
  const bool ok = SerializableObject::Serialize(io) && SerializeLists(io);
  // The element is closed on failure too, so that the reader or writer stays at the level where
  // the caller left it.
  io.EndElement();
  return ok;
}

// One path serves reading and writing. It works on copies of the members, which are replaced only
// after a read has passed its checks, so a failed read leaves the flange unchanged.
bool ContourFlange::SerializeLists(SnapshotXMLIO& io) {
  Interaction* session = GetInteraction();
  const bool reading = io.IsReading();
  std::vector<Reference*> bases = m_baseFaceReferences;
  ReferenceGrid columns = m_columns;
  ReferenceGrid faces = m_topRowThicknessFaces;
  bool isOpen = m_isOpen;
  if (!io.BeginElement("BaseFaceRefs")) return false;
  const bool basesDone =
      DoIOObjectReferenceVector(session, io, "BaseFaceRef", "referenceRef", bases);
  io.EndElement();
  if (!basesDone || !io.DoIO("isOpen", isOpen, false)) return false;
  if (reading) {
    const int numColumns = io.GetChildElementCount("Column");
    if (numColumns != io.GetChildElementCount("ColumnTopRowThicknessFaces")) return false;
    // When reading, the lists must exist before the loop below, because that loop handles one
    // element per list: three Column elements need three empty lists here.
    columns.assign(static_cast<size_t>(numColumns), {});
    faces.assign(static_cast<size_t>(numColumns), {});
  } else if (columns.size() != faces.size()) {
    return false;
  }
  // All Column elements come first and all thickness elements after them, matched by position. The
  // two calls below must keep this order for reading and writing alike.
  auto lists = [&](const char* element, const char* item, ReferenceGrid& grid) {
    for (std::vector<Reference*>& list : grid) {
      if (!io.BeginElement(element)) return false;
      const bool done = DoIOObjectReferenceVector(session, io, item, "referenceRef", list);
      io.EndElement();
      if (!done) return false;
    }
    return true;
  };
  if (!lists("Column", "RowRef", columns) ||
      !lists("ColumnTopRowThicknessFaces", "TopRowThicknessRef", faces))
    return false;
  if (!reading) return true;
  // Reading repeats the reference and thickness face checks but not those for bends and base
  // lines, so a stored flange is not refused for its present bend geometry.
  if (session == nullptr ||
      !CheckContourFlangeReferences(session, bases, columns, isOpen, true) ||
      !CheckTopRowThicknessFaces(session, columns, faces))
    return false;
  m_isOpen = isOpen;
  SetReferences(bases, columns, faces);
  return true;
}

SerializableObject* ContourFlange::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* flange = new ContourFlange(session);
  flange->ObjectCreated();
  flange->RegisterWithInteraction();
  if (!flange->Serialize(io)) {
    // A failed read has bound no references yet, since SetReferences is its last step, so Destroy
    // finds empty lists and only has to undo the creation and registration above.
    flange->Destroy();
    return nullptr;
  }
  return flange;
}

}  // namespace ZEMUNIT015
