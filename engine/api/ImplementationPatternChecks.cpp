// Table-A checks of plate thickness changes, pattern definitions and face pattern edits. Each
// finds the session of its interface object (none: 1 and nothing else); the first refusal
// stores its code and ends the check.
#include "api/ImplementationPatternChecks.h"

#include <lithocore/lx.h>
#include <zem/Interface.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::Find;
using tablea::Kept;
using tablea::kAccepted;
using tablea::kRefused;

// The code of thicknesses that differ, or of a count that fits no body; unnamed in the front's
// list.
constexpr double kFullTurn = 6.283185307179586;

// The instances through which the session sees each given body.
bool SameInstancesForEveryBody(Interaction& session, const ZEM::Array<int>& bodies) {
  std::map<int32_t, std::set<int32_t>> seen;
  std::set<int32_t> given;
  for (int i = 0; i < bodies.GetSize(); ++i) given.insert(bodies[i]);
  for (const Instance* instance : session.GetInstances()) {
    if (instance == nullptr) continue;
    for (const ZEMBody& body : instance->GetZEMPart().GetParentBodies())
      if (given.count(body.GetTag()) != 0) seen[body.GetTag()].insert(instance->GetTag());
  }
  if (seen.size() <= 1) return true;
  const std::set<int32_t>& first = seen[bodies[0]];
  for (int i = 1; i < bodies.GetSize(); ++i)
    if (seen[bodies[i]] != first) return false;
  return true;
}

// A plate with faces, the first of which lies in an offset.
bool PlateHasOffsetFace(Interaction& session, int32_t plate, ZEM::Version version) {
  std::vector<int32_t> faces;
  KWMUtils::PlateAskAllFaces(version, plate, faces);
  return !faces.empty() && session.FaceIsInOffset(faces[0]);
}

// The plates of each body, found by identifier 0, share one thickness and lie in offsets.
void CheckPlatesOfBodies(Interaction& session, const ZEM::Array<int>& bodies,
                         ZEM::ResultType& code) {
  const ZEM::Version version = session.GetInterfaceVersion();
  for (int i = 0; i < bodies.GetSize() && code == kAccepted; ++i) {
    std::vector<int32_t> plates;
    ZEMBody(bodies[i]).FindPlatesById(version, 0, &plates, &code);
    if (code != kAccepted) return;
    if (plates.empty() || !PlateHasOffsetFace(session, plates[0], version)) {
      code = kRefused;
      return;
    }
    if (plates.size() < 2) continue;
    const double thickness = KWMUtils::PlateAskThickness(version, plates[0], &code);
    for (std::size_t p = 1; p < plates.size() && code == kAccepted; ++p) {
      const double other = KWMUtils::PlateAskThickness(version, plates[p], &code);
      if (code != kAccepted) return;
      if (!DoubleEqual(other, thickness, 1e-8) ||
          !PlateHasOffsetFace(session, plates[p], version))
        code = kRefused;
    }
  }
}

// The edit actions walked against the n existing occurrences; an occurrence that action 1
// stands for must be missing.
template <class Missing>
bool ActionsFit(const ZEM::Array<ZEM::EditFacePatternActionType>& actions, int n,
                Missing missing) {
  int p = 0, k = 0;
  for (int i = 0; i < actions.GetSize(); ++i) {
    if (actions[i] == ZEM::EditFacePatternActionTypeKeep) {
      ++k;
      if (p >= n) return false;
      ++p;
    } else if (actions[i] == ZEM::EditFacePatternActionTypeRemove) {
      ++k;
      if (p >= n || !missing(p)) return false;
      ++p;
    }
  }
  return p == n && k == n;
}

// The pattern, and the single objects of the occurrences of its structure parents; false when a
// parent is missing.
bool PatternsToEdit(Pattern* pattern, std::vector<Object*>& out) {
  out.push_back(pattern);
  for (const StructureObject* parent : pattern->GetStructureObjectParents()) {
    if (parent == nullptr) return false;
    for (const std::vector<Object*>& occurrence : parent->GetStructureMembers())
      if (occurrence.size() == 1 &&
          std::find(out.begin(), out.end(), occurrence[0]) == out.end())
        out.push_back(occurrence[0]);
  }
  return true;
}

// The direction of the circular pattern's axis and whether it can be evaluated.
bool AxisDirection(CircularPattern& pattern, Dir& direction) {
  Vec position;
  return pattern.GetAxis(position, direction);
}

// Every tag of the inner array is 0.
bool AllGaps(const ZEM::Array<int>& tags) {
  for (int i = 0; i < tags.GetSize(); ++i)
    if (tags[i] != 0) return false;
  return true;
}

// References as occurrences: each inner array through the occurrence-reference check with one
// running body; while no body is found, an inner array may hold gaps only.
void CheckOccurrenceReferences(ZEM::Interface* iface,
                               const ZEM::Array<ZEM::Array<int>>& occurrences, int& body,
                               ZEM::ResultType* result) {
  for (int i = 0; i < occurrences.GetSize() && *result == kAccepted; ++i) {
    ZEM::Array<int> classes;
    Implementation::ValidateOccurrenceReferences(iface, occurrences[i], body, classes, true, true,
                                                 result);
    if (*result == kAccepted && body == 0 && !AllGaps(occurrences[i])) *result = kRefused;
  }
}

// The contour flanges bound to the reference, in binding order.
std::vector<ContourFlange*> FlangesOf(const Reference& reference) {
  std::vector<ContourFlange*> flanges;
  std::vector<Object*> bound;
  reference.GetObjects(bound);
  for (Object* object : bound)
    if (ContourFlange* flange = dynamic_cast<ContourFlange*>(object)) flanges.push_back(flange);
  return flanges;
}

// Every flange bound to a reference on the plates' layer faces has it as a base face.
bool PlatesUsedAsBasesOnly(Interaction& session, const std::vector<int32_t>& plates) {
  for (int32_t plate : plates) {
    std::vector<int32_t> faces;
    ZEM::ResultType asked = kAccepted;
    KWMUtils::PlateAskLayerFaces(session.GetVersion(), plate, faces, &asked);
    for (int32_t face : faces) {
      std::vector<Reference*> references;
      Reference::FindInteractionReferences(&session, face, references, false);
      for (Reference* reference : references)
        for (ContourFlange* flange : FlangesOf(*reference))
          if (!flange->IsBaseFaceReference(reference)) return false;
    }
  }
  return true;
}

// An end column of an open flange matched against the existing flanges: its rows continue the
// end column of one flange, or stand on other flanges' base plates.
void CheckEndColumn(Interaction& session, const ZEM::Array<int>& column, int rows,
                    ZEM::ResultType& code) {
  const ContourFlange* chosen = nullptr;
  int chosenColumn = -1;
  for (int j = 0; j < column.GetSize() && code == kAccepted; ++j) {
    const Reference* reference = Find<Reference>(session, column[j]);
    if (reference == nullptr) {
      code = kRefused;
      return;
    }
    const int32_t plate = session.FaceGetPlate(reference->GetEntityTag());
    const std::vector<ContourFlange*> flanges = FlangesOf(*reference);
    if (flanges.empty()) {
      if (chosen != nullptr) code = kRefused;
      continue;
    }
    if (j > 0) {
      if (chosen != nullptr && chosen->GetPlate(chosenColumn, j) != plate) {
        code = kRefused;
        return;
      }
      for (const ContourFlange* flange : flanges) {
        if (flange == chosen) continue;
        bool onBase = false;
        for (int c = 0; c < flange->GetNumColumns() && !onBase; ++c)
          onBase = flange->GetColumnBasePlate(c) == plate;
        if (!onBase) {
          code = kRefused;
          return;
        }
      }
      continue;
    }
    for (const ContourFlange* flange : flanges) {
      const int columns = flange->GetNumColumns();
      bool matched = false, choseNow = false;
      for (int c = 0; c < columns && !matched && !choseNow; ++c) {
        if (flange->GetColumnBasePlate(c) == plate) {
          matched = true;
        } else if (chosen == nullptr && flange->GetPlate(c, 0) == plate) {
          if (!flange->GetIsOpen() || (c != 0 && c != columns - 1) ||
              flange->GetNumRows() != rows) {
            code = kRefused;
            return;
          }
          chosen = flange;
          chosenColumn = c;
          choseNow = true;
        }
      }
      if (!matched && !choseNow) {
        code = kRefused;
        return;
      }
    }
  }
}

}  // namespace

void ImplementationPatternChecks::ValidateChangedPlateThickness(
    ZEM::Interface* iface, const ZEM::Array<int>& bodies, const ZEM::Array<double>& thicknesses,
    int trailing, ZEM::ResultType* result) {
  Guarded<int>("ValidateChangedPlateThickness", result, 0, [&] {
    if (result != nullptr) *result = kAccepted;
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0 || bodies.GetSize() == 0 || thicknesses.GetSize() == 0) {
        code = kRefused;
        return;
      }
      if (thicknesses.GetSize() == bodies.GetSize()) {
        for (int i = 1; i < thicknesses.GetSize(); ++i)
          if (!DoubleEqual(thicknesses[i], thicknesses[0], 1e-8)) code = ZEM::ResultTypePlateThicknessMismatch;
        return;
      }
      if (thicknesses.GetSize() != 1) {
        code = ZEM::ResultTypePlateThicknessMismatch;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      for (int i = 0; i < bodies.GetSize(); ++i)
        if (lx.EntityAskClass(bodies[i]) != LX_CLASS_body) {
          code = kRefused;
          return;
        }
      if (!SameInstancesForEveryBody(session, bodies)) {
        code = kRefused;
        return;
      }
      CheckPlatesOfBodies(session, bodies, code);
    });
    return 0;
  });
}

void ImplementationPatternChecks::ValidateChildPatterns(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& occurrences, int axisReference,
    double angle, int& body, ZEM::ResultType* result) {
  Interaction* session = InterfaceSession(iface, result);
  if (session == nullptr) return;
  *result = kAccepted;
  int running = body;
  std::set<int> seen;
  int first = 0;
  for (int i = 0; i < occurrences.GetSize(); ++i) {
    if (occurrences[i].GetSize() != 1 ||
        (occurrences[i][0] != 0 && !seen.insert(occurrences[i][0]).second)) {
      *result = kRefused;
      body = running;
      return;
    }
    if (first == 0) first = occurrences[i][0];
  }
  const TaggedEntity* entity = Find<TaggedEntity>(*session, first);
  const uint32_t kind = entity != nullptr ? entity->GetObjectType() : 0;
  if (first != 0 && kind == ZEM::ObjectTypeRectangularPattern)
    Implementation::ValidateSiblingRectangularPatterns(*session, occurrences, axisReference, angle, running,
                                       *result);
  else if (first != 0 && kind == ZEM::ObjectTypeCircularPattern)
    ValidateCircularPatternChain(*session, occurrences, axisReference, angle, running, *result);
  else
    *result = kRefused;
  body = running;
}

void ImplementationPatternChecks::ValidateCircularPatternChain(
    Interaction& session, const ZEM::Array<ZEM::Array<int>>& occurrences, int axisReference,
    double angle, int& body, ZEM::ResultType& result) {
  Vec axisPoint;
  Dir axisDirection(0, 0, 0);
  const Reference* reference = axisReference != 0 ? Find<Reference>(session, axisReference) : nullptr;
  if (reference != nullptr)
    session.GetLXUtils().GetAnalyticData(reference->GetEntityTag(), nullptr, nullptr, &axisPoint,
                                         &axisDirection, nullptr, nullptr, nullptr, nullptr,
                                         nullptr);
  const ZEM::Version version = session.GetVersion();
  CircularPattern* firstPattern = nullptr;
  int firstPosition = 0;
  Dir firstDirection;
  bool parallel = false;
  ZEMPart runningPart;
  for (int i = 0; i < occurrences.GetSize() && result == kAccepted; ++i) {
    const int tag = occurrences[i].GetSize() > 0 ? occurrences[i][0] : 0;
    if (tag == 0) continue;
    CircularPattern* pattern = Find<CircularPattern>(session, tag);
    if (pattern == nullptr || pattern->GetMemberObjectType() == 1) {
      result = kRefused;
      return;
    }
    const ZEMBody patternBody = pattern->GetBody(version);
    Dir direction;
    if (firstPattern == nullptr) {
      firstPattern = pattern;
      firstPosition = i;
      if (!AxisDirection(*pattern, firstDirection)) {
        result = kRefused;
        return;
      }
      if (reference != nullptr) parallel = Dir::IsParallel(firstDirection, axisDirection);
      if (body == 0) {
        body = patternBody.GetTag();
      } else if (body != patternBody.GetTag()) {
        const ZEMPart own(&session, patternBody, false), held(&session, ZEMBody(body), false);
        if (own.GetPart() == nullptr || held.GetPart() == nullptr || !(own == held)) {
          result = kRefused;
          return;
        }
      }
      runningPart = ZEMPart(&session, ZEMBody(body), false);
      continue;
    }
    if (patternBody.GetTag() != body && !(ZEMPart(&session, patternBody, false) == runningPart)) {
      result = kRefused;
      return;
    }
    if (pattern->GetOccurrenceCount() != firstPattern->GetOccurrenceCount() ||
        !(std::fabs(pattern->GetSpacing() - firstPattern->GetSpacing()) < 1e-11) ||
        pattern->IsClosed() != firstPattern->IsClosed() || !AxisDirection(*pattern, direction)) {
      result = kRefused;
      return;
    }
    // Without an axis reference there is no line to turn about: the direction stays.
    Vec expected = firstDirection;
    const double turn = (i - firstPosition) * angle;
    if (reference != nullptr && !parallel && turn != 0.0) {
      Xform rotation;
      Xform::SetRotationSinCos(rotation, axisDirection, std::sin(turn), std::cos(turn));
      expected = Xform::TransformedPoint(rotation, firstDirection);
    }
    if (!Vec::IsCoincident(direction, expected, 1e-11)) result = kRefused;
  }
}

void ImplementationPatternChecks::ValidateCircularPatternDefinition(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& occurrences, int count, bool closed,
    double angle, int axisReference, ZEM::ResultType* result) {
  Guarded<int>("ValidateCircularPatternDefinition", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType&) {
      ZEM::ObjectType kind = ZEM::ObjectTypeUnknown;
      Implementation::ValidateSymmetryOccurrenceKinds(iface, occurrences, kind, result);
      if (*result != kAccepted) return;
      int body = 0;
      if (kind == ZEM::ObjectTypeReference) {
        CheckOccurrenceReferences(iface, occurrences, body, result);
      } else if (kind == ZEM::ObjectTypeRectangularPattern ||
                 kind == ZEM::ObjectTypeCircularPattern) {
        const double step = closed ? (count > 1 ? kFullTurn / count : 0.0) : angle;
        ValidateChildPatterns(iface, occurrences, axisReference, step, body, result);
      }
      if (*result == kAccepted)
        Implementation::ValidateRowDirectionReference(iface, count, axisReference, body, result);
      if (*result == kAccepted && session.GetLXUtils().BodyIsOfType5604(body)) *result = kRefused;
    });
    return 0;
  });
}

void ImplementationPatternChecks::ValidateContourFlangeReferences(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& columns,
    const ZEM::Array<ZEM::Array<int>>& topRowThickness, const ZEM::Array<int>& baseFaces,
    bool open, ZEM::ResultType* result) {
  Guarded<int>("ValidateContourFlangeReferences", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      const int n = columns.GetSize();
      LXUtils& lx = session.GetLXUtils();
      std::vector<int32_t> middlePlates;
      // The last column is matched below, with the open flag, or not at all.
      for (int c = 0; c + 1 < n && code == kAccepted; ++c)
        for (int r = 0; r < columns[c].GetSize() && code == kAccepted; ++r) {
          const Reference* reference = Find<Reference>(session, columns[c][r]);
          const int32_t face = reference != nullptr ? reference->GetEntityTag() : 0;
          const int32_t plate = face != 0 && lx.EntityIsFace(face) ? session.FaceGetPlate(face) : 0;
          if (plate == 0) code = kRefused;
          if (!open || (c >= 1 && c <= n - 3)) middlePlates.push_back(plate);
        }
      if (code != kAccepted) return;
      if (!PlatesUsedAsBasesOnly(session, middlePlates)) {
        code = kRefused;
        return;
      }
      // Without columns an open flange has no end to match.
      if (open && n > 0) {
        CheckEndColumn(session, columns[0], columns[0].GetSize(), code);
        if (code == kAccepted) CheckEndColumn(session, columns[n - 1], columns[0].GetSize(), code);
        if (code != kAccepted) return;
      }
      for (int c = 0; c < topRowThickness.GetSize(); ++c)
        for (int i = 0; i < topRowThickness[c].GetSize(); ++i)
          if (Find<Reference>(session, topRowThickness[c][i]) == nullptr) {
            code = kRefused;
            return;
          }
      for (int i = 0; i < baseFaces.GetSize(); ++i)
        if (Find<Reference>(session, baseFaces[i]) == nullptr) {
          code = kRefused;
          return;
        }
    });
    return 0;
  });
}

void ImplementationPatternChecks::ValidateEditCircularFacePattern(
    ZEM::Interface* iface, int tag, const ZEM::EditCircularFacePatternData& data, int trailing,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateEditCircularFacePattern", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      CircularPattern* pattern = Find<CircularPattern>(session, tag);
      std::vector<Object*> patterns;
      if (pattern == nullptr || !PatternsToEdit(pattern, patterns)) {
        code = kRefused;
        return;
      }
      bool hasSpacing = false;
      double spacing = 0.0;
      data.GetNewSpacing(hasSpacing, spacing);
      const ZEM::Array<ZEM::EditFacePatternActionType>& actions = data.GetActions();
      for (Object* member : patterns) {
        CircularPattern* circular = dynamic_cast<CircularPattern*>(member);
        const bool fits =
            circular != nullptr && circular->GetAxisReference() != nullptr &&
            circular->GetRigidOccurrences() && !(circular->IsClosed() && hasSpacing) &&
            (actions.GetSize() == 0 ||
             ActionsFit(actions, circular->GetOccurrenceCount(),
                        [&](int p) { return circular->IsOccurrenceMissing(p); }));
        if (!fits || trailing != 0) {
          code = kRefused;
          return;
        }
      }
    });
    return 0;
  });
}

void ImplementationPatternChecks::ValidateEditRectangularFacePattern(
    ZEM::Interface* iface, int tag, const ZEM::EditRectangularFacePatternData& data, int trailing,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateEditRectangularFacePattern", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      RectangularPattern* pattern = Find<RectangularPattern>(session, tag);
      std::vector<Object*> patterns;
      if (pattern == nullptr || !PatternsToEdit(pattern, patterns)) {
        code = kRefused;
        return;
      }
      bool hasX = false, hasY = false;
      double xSpacing = 0.0, ySpacing = 0.0;
      data.GetNewXDirectionSpacing(hasX, xSpacing);
      data.GetNewYDirectionSpacing(hasY, ySpacing);
      const ZEM::Array<ZEM::EditFacePatternActionType>& xActions = data.GetXDirectionActions();
      const ZEM::Array<ZEM::EditFacePatternActionType>& yActions = data.GetYDirectionActions();
      const bool xChanges = hasX || xActions.GetSize() > 0;
      const bool yChanges = hasY || yActions.GetSize() > 0;
      const GeometricFindOptions* find = session.GetGeometricFindOptions();
      const bool shellLikeOff =
          find == nullptr || find->GetShellLikeMode() == ZEM::ShellLikeModeOff;
      for (Object* member : patterns) {
        const RectangularPattern* grid = dynamic_cast<RectangularPattern*>(member);
        if (grid == nullptr || (!grid->GetRigidOccurrences() && !shellLikeOff) ||
            (xChanges && grid->GetXDirectionReference() == nullptr) ||
            (yChanges && grid->GetYDirectionReference() == nullptr)) {
          code = kRefused;
          return;
        }
        const int nx = grid->GetXCount(), ny = grid->GetYCount();
        const auto columnMissing = [&](int x) {
          for (int y = 0; y < ny; ++y)
            if (!grid->IsOccurrenceMissing(grid->GetOccurrenceNum(x, y))) return false;
          return true;
        };
        const auto rowMissing = [&](int y) {
          for (int x = 0; x < nx; ++x)
            if (!grid->IsOccurrenceMissing(grid->GetOccurrenceNum(x, y))) return false;
          return true;
        };
        if ((xActions.GetSize() > 0 && !ActionsFit(xActions, nx, columnMissing)) ||
            (yActions.GetSize() > 0 && !ActionsFit(yActions, ny, rowMissing)) || trailing != 0) {
          code = kRefused;
          return;
        }
      }
    });
    return 0;
  });
}

void ImplementationPatternChecks::ValidateSimpleRectangularPattern(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<int>>& occurrences, int firstCount,
    int secondCount, double, double, int firstDirection, int secondDirection,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateSimpleRectangularPattern", result, 0, [&] {
    Kept(iface, result, [&](Interaction& session, ZEM::ResultType&) {
      ZEM::ObjectType kind = ZEM::ObjectTypeUnknown;
      Implementation::ValidateSymmetryOccurrenceKinds(iface, occurrences, kind, result);
      int body = 0;
      if (*result == kAccepted) {
        if (kind == ZEM::ObjectTypeReference)
          CheckOccurrenceReferences(iface, occurrences, body, result);
        else if (kind == ZEM::ObjectTypeRectangularPattern ||
                 kind == ZEM::ObjectTypeCircularPattern)
          ValidateChildPatterns(iface, occurrences, 0, 0.0, body, result);
      }
      if (*result == kAccepted)
        Implementation::ValidateRowDirectionReference(iface, firstCount, firstDirection, body, result);
      if (*result == kAccepted)
        Implementation::ValidateRowDirectionReference(iface, secondCount, secondDirection, body, result);
      if (session.GetLXUtils().BodyIsOfType5604(body)) *result = kRefused;
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
