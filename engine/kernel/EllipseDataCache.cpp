/*
 * Marks curves with a data attribute and uses the mark to translate between the kernel's view of a
 * curve and the engine's. A marked kernel circle passes for an ellipse, and a marked kernel
 * ellipse has its parameters shifted by a quarter turn. The queries go through AskFirstAttrib,
 * which gets the attribute definition from the tag held in m_attdef. That tag is looked up by
 * name, and only labelling a curve creates the definition when none is found, so reading adds
 * nothing to the session.
 */
#include "kernel/EllipseDataCache.h"

#include <lithocore/lx.h>

#include <cmath>
#include <numbers>

#include "foundation/Dir.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double QuarterTurn = std::numbers::pi / 2.0;
// Beyond this many turns the value is reduced at once instead of turn by turn.
constexpr double LoopedTurnsLimit = 8.0 * TwoPi;

// Field indices of the definition.
constexpr int VersionField = 0;
// The indices are positions in the fieldTypes and fieldNames arrays of FindOrCreateAttdef.
// Reordering one without the other would make Read and Write use the wrong field.
constexpr int IntegersField = 1;
constexpr int DoublesField = 2;
constexpr int StringsField = 3;

// Brings a finite value into the range from 0 up to but not including a full turn: -1 becomes
// 5.2832 and 7 becomes 0.7168. The downward loop must come second, because a tiny negative value
// plus a turn can round to exactly one turn, which it then takes to 0.
void BringIntoTurn(double& parameter) {
  // A loop over a NaN, an infinity or a huge value would never end.
  if (!std::isfinite(parameter)) return;
  // The remainder keeps the sign: 60 becomes 3.4513, while -60 becomes -3.4513 and the loop below
  // lifts it to 2.8319.
  if (std::fabs(parameter) > LoopedTurnsLimit) parameter = std::fmod(parameter, TwoPi);
  while (parameter < 0.0) parameter += TwoPi;
  while (parameter >= TwoPi) parameter -= TwoPi;
}

bool IsWholeTurn(double width) { return DoubleEqualTight(width, TwoPi); }

Vec ToVec(const LX_VECTOR_t& v) { return Vec(v.coord[0], v.coord[1], v.coord[2]); }

// Sets the components one by one, so the direction is handed on just as the kernel stored it.
Dir AsStoredDir(const Vec& v) {
  Dir d;
  d.x = v.x;
  d.y = v.y;
  d.z = v.z;
  return d;
}

void AppendLine(std::string& text, const char* label, const std::string& values) {
  text += label;
  text += values;
  text += "\n";
}

// One buffer serves all the position and direction lines and is cleared before each reuse, so that
// no line repeats the one before. The lines with capital labels give the same data under the
// transform and appear only when there is one.
void AppendDescription(std::string& text, bool labelled, const Vec& centre, const Vec& axis,
                       const Vec& reference, double major, double minor, const Xform* transform) {
  std::string values;
  if (labelled) text += "    Labeled ellipse data: true\n";
  AppendLine(text,
             "    pos:    ", FormatPositionText(values, centre.x, centre.y, centre.z, nullptr));
  if (transform) {
    values.clear();
    AppendLine(text,
               "    POS:    ", FormatPositionText(values, centre.x, centre.y, centre.z, transform));
  }
  values.clear();
  AppendLine(text, "    dir:    ", FormatDirectionText(values, axis.x, axis.y, axis.z, nullptr));
  if (transform) {
    values.clear();
    AppendLine(text,
               "    DIR:    ", FormatDirectionText(values, axis.x, axis.y, axis.z, transform));
  }
  values.clear();
  AppendLine(text, "    refDir: ",
             FormatDirectionText(values, reference.x, reference.y, reference.z, nullptr));
  if (transform) {
    values.clear();
    AppendLine(text, "    refDIR: ",
               FormatDirectionText(values, reference.x, reference.y, reference.z, transform));
  }
  AppendLine(text, "    rad1:    ", FormatString("%.16g", major));
  AppendLine(text, "    rad2:    ", FormatString("%.16g", minor));
}

}  // namespace

// The pointer is kept as it is and used without a test, so the owner has to exist for as long as
// the cache does.
EllipseDataCache::EllipseDataCache(LXUtils* owner) : m_owner(owner) {}

int32_t EllipseDataCache::AskAttdef() {
  // A failed search stores 0, which is below 1, so the next call searches again and can find a
  // definition made in the meantime. A found tag is not looked up again.
  if (m_attdef < 1) {
    LX_TAG_t attdef = 0;
    if (LX_ATTDEF_find(AttdefName, &attdef) != 0) attdef = 0;
    m_attdef = attdef;
  }
  return m_attdef;
}

// Gives 0 for a missing definition, a missing attribute and a failed ask alike; callers take all
// three as unmarked.
int32_t EllipseDataCache::AskFirstAttrib(int32_t entity) {
  const int32_t attdef = AskAttdef();
  if (attdef == 0) return 0;
  LX_TAG_t attrib = 0;
  if (LX_ENTITY_ask_first_attrib(entity, attdef, &attrib) != 0) return 0;
  return attrib;
}

// The fields are filled one after another, so a false answer can leave the earlier ones already
// replaced. AskFirstAttrib has set m_attdef by the time it is stored in data.
bool EllipseDataCache::Read(int32_t entity, EllipseData& data) {
  const int32_t attrib = AskFirstAttrib(entity);
  if (attrib == 0) return false;
  data.attributeDefinition = m_attdef;
  if (!m_owner->AttribAskInts(attrib, VersionField, data.version)) return false;
  if (!m_owner->AttribAskInts(attrib, IntegersField, data.integers)) return false;

  int n = 0;
  double* doubles = nullptr;
  const bool doublesRead = LX_ATTRIB_ask_doubles(attrib, DoublesField, &n, &doubles) == 0;
  // A null array or a count of 0 gives an empty range and so clears the list.
  if (doublesRead) data.doubles.assign(doubles, doubles + (doubles && n > 0 ? n : 0));
  if (doubles) LX_MEMORY_free(doubles);
  if (!doublesRead) return false;

  char* string = nullptr;
  const bool stringRead = LX_ATTRIB_ask_string(attrib, StringsField, &string) == 0;
  if (stringRead && string) data.text = string;
  if (string) LX_MEMORY_free(string);
  return stringRead;
}

// Uses the definition carried in data, not the cached one, and reuses an attribute the entity
// already has. The chain stops at the first field that fails, and the fields before it stay
// written.
bool EllipseDataCache::Write(int32_t entity, const EllipseData& data) {
  LX_TAG_t attrib = 0;
  if (LX_ENTITY_ask_first_attrib(entity, data.attributeDefinition, &attrib) != 0) attrib = 0;
  if (attrib == 0 && LX_ATTRIB_create_empty(entity, data.attributeDefinition, &attrib) != 0)
    return false;
  return m_owner->AttribSetInts(attrib, VersionField, data.version) &&
         m_owner->AttribSetInts(attrib, IntegersField, data.integers) &&
         LX_ATTRIB_set_doubles(attrib, DoublesField, static_cast<int>(data.doubles.size()),
                               data.doubles.empty() ? nullptr : data.doubles.data()) == 0 &&
         LX_ATTRIB_set_string(attrib, StringsField, data.text.c_str()) == 0;
}

// Kernel 0 becomes 1.5708, and 5 becomes 6.5708 and wraps to 0.2876. ToKernelParameter takes the
// same quarter off, so 0.2876 goes to -1.2832 and wraps back to 5.
void EllipseDataCache::ToEngineParameter(double& parameter) {
  parameter += QuarterTurn;
  BringIntoTurn(parameter);
}

void EllipseDataCache::ToKernelParameter(double& parameter) {
  parameter -= QuarterTurn;
  BringIntoTurn(parameter);
}

int32_t EllipseDataCache::FindOrCreateAttdef() {
  if (m_attdef < 1) {
    LX_TAG_t attdef = 0;
    if (LX_ATTDEF_find(AttdefName, &attdef) != 0) attdef = 0;
    m_attdef = attdef;
  }
  // Reached with 0 only when the search by name found nothing, so an existing definition is used
  // again instead of being made twice.
  if (m_attdef == 0) {
    static const int ownerTypes[] = {LX_CLASS_curve, LX_CLASS_edge, LX_CLASS_point, LX_CLASS_vertex,
                                     LX_CLASS_body};
    static const int fieldTypes[] = {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_integer_c,
                                     LX_ATTRIB_field_real_c, LX_ATTRIB_field_string_c};
    static const char* const fieldNames[] = {"version", "integers", "doubles", "strings"};
    LX_ATTDEF_sf_t definition{};
    definition.name = AttdefName;
    definition.attdef_class = LX_ATTDEF_class_data_c;
    // Both counts have to match the arrays above: five owner types, and four fields in the order
    // of the field indices.
    definition.n_owner_types = 5;
    definition.owner_types = ownerTypes;
    definition.n_fields = 4;
    definition.field_types = fieldTypes;
    definition.field_names = fieldNames;
    m_attdef = m_owner->AttdefCreate(definition);
  }
  return m_attdef;
}

// Only the mark is stored; the geometry arguments are unnamed and play no part. The version is
// written just for a new attribute, while the first integer is set to 1 each time. Describe looks
// for that 1 before it accepts a circle.
bool EllipseDataCache::Label(int32_t curve, const Vec&, const Dir&, const Dir&, double, double) {
  const int32_t attdef = FindOrCreateAttdef();
  LX_TAG_t attrib = 0;
  if (LX_ENTITY_ask_first_attrib(curve, attdef, &attrib) != 0) attrib = 0;
  const int32_t one = 1;
  if (attrib == 0 && LX_ATTRIB_create_empty(curve, attdef, &attrib) == 0)
    m_owner->AttribSetInts(attrib, VersionField, 1, &one);
  m_owner->AttribSetInts(attrib, IntegersField, 1, &one);
  return true;
}

// A known class other than 0 saves the kernel call. Only a circle is looked at further, since a
// marked one is reported as an ellipse.
int32_t EllipseDataCache::AskClass(int32_t tag, int32_t knownClass) {
  int classCode = knownClass;
  if (classCode == 0 && LX_ENTITY_ask_class(tag, &classCode) != 0) classCode = LX_CLASS_null;
  if (classCode == LX_CLASS_circle && AskFirstAttrib(tag) != 0) return LX_CLASS_ellipse;
  return classCode;
}

// Asks the kernel for the class instead of using AskClass, which would report a marked circle as
// an ellipse too. Circle parameters are therefore never shifted.
bool EllipseDataCache::HasShiftedParameters(int32_t curve) {
  if (AskFirstAttrib(curve) == 0) return false;
  int classCode = LX_CLASS_null;
  return LX_ENTITY_ask_class(curve, &classCode) == 0 && classCode == LX_CLASS_ellipse;
}

void EllipseDataCache::ParameterToEngine(int32_t curve, double& parameter) {
  if (HasShiftedParameters(curve)) ToEngineParameter(parameter);
}

void EllipseDataCache::ParameterToKernel(int32_t curve, double& parameter) {
  if (HasShiftedParameters(curve)) ToKernelParameter(parameter);
}

void EllipseDataCache::ParametersToEngine(int32_t curve, std::vector<double>& parameters) {
  if (!HasShiftedParameters(curve)) return;
  for (double& parameter : parameters) ToEngineParameter(parameter);
}

// Only the start is shifted and wrapped, and the end follows from the width. The interval 4 to 6
// becomes 5.5708 to 7.5708; wrapping the end by itself would give 1.2876, below the start. A whole
// turn covers the same curve wherever it starts and is left alone.
void EllipseDataCache::IntervalToEngine(int32_t curve, double& start, double& end) {
  if (!HasShiftedParameters(curve)) return;
  const double width = end - start;
  if (IsWholeTurn(width)) return;
  ToEngineParameter(start);
  end = start + width;
}

void EllipseDataCache::IntervalToKernel(int32_t curve, double& start, double& end) {
  if (!HasShiftedParameters(curve)) return;
  const double width = end - start;
  if (IsWholeTurn(width)) return;
  ToKernelParameter(start);
  end = start + width;
}

// Returns the body only when the marked curve is its sole geometry and the body is a minimum one.
// In other cases, failed asks included, it returns an empty ZEMBody.
ZEMBody EllipseDataCache::CarrierBody(int32_t curve) {
  LX_LOGICAL_t isCurve = 0;
  if (AskFirstAttrib(curve) == 0 || LX_ENTITY_is_curve(curve, &isCurve) != 0 || !isCurve)
    return ZEMBody();
  const ZEMBody body = ZEMBody::FromEntity(curve);
  if (!body.IsValid() || body.GetType() != LX_BODY_type_minimum_c) return ZEMBody();
  int n = 0;
  LX_TAG_t* geometries = nullptr;
  const bool only = LX_PART_ask_geoms(body.GetTag(), &n, &geometries) == 0 && n == 1 &&
                    geometries && geometries[0] == curve;
  if (geometries) LX_MEMORY_free(geometries);
  return only ? body : ZEMBody();
}

// The outputs are written after the last failing test, so false leaves them untouched. Each output
// may be null, and text is appended to, not replaced.
bool EllipseDataCache::Describe(int32_t curve, const Xform* transform, Vec* centre, Dir* axis,
                                Dir* referenceDirection, double* majorRadius, double* minorRadius,
                                std::string* text) {
  const int32_t attrib = AskFirstAttrib(curve);
  int label = 0;
  const bool labelRead =
      attrib != 0 && LX_ATTRIB_ask_nth_int(attrib, IntegersField, 0, &label) == 0;
  if (!labelRead) label = 0;
  int classCode = LX_CLASS_null;
  if (LX_ENTITY_ask_class(curve, &classCode) != 0) classCode = LX_CLASS_null;

  Vec c, a, reference;
  double major = 0.0, minor = 0.0;
  bool labelled = false;
  if (classCode == LX_CLASS_circle) {
    // An unmarked circle is not described as an ellipse. A marked one gets its radius as both
    // major and minor.
    if (label != 1) return false;
    LX_CIRCLE_sf_t sf{};
    if (LX_CIRCLE_ask(curve, &sf) != 0) return false;
    c = ToVec(sf.basis_set.location);
    a = ToVec(sf.basis_set.axis);
    reference = ToVec(sf.basis_set.ref_direction);
    major = minor = sf.radius;
    labelled = true;
  } else if (classCode == LX_CLASS_ellipse) {
    LX_ELLIPSE_sf_t sf{};
    if (LX_ELLIPSE_ask(curve, &sf) != 0) return false;
    c = ToVec(sf.basis_set.location);
    a = ToVec(sf.basis_set.axis);
    const Vec kernelReference = ToVec(sf.basis_set.ref_direction);
    labelled = label != 0;
    // For a marked ellipse with kernel reference (1,0,0) and axis (0,0,1) the cross product gives
    // (0,-1,0), a quarter turn back about the axis. This agrees with the quarter turn
    // ToEngineParameter adds, and the radius along the new reference is R2, which is why the two
    // radii change places.
    if (labelled) {
      // Stored with the radii exchanged and the reference a quarter turn on.
      reference = Vec::Cross(kernelReference, a);
      major = sf.R2;
      minor = sf.R1;
    } else {
      reference = kernelReference;
      major = sf.R1;
      minor = sf.R2;
    }
  } else {
    return false;
  }

  if (centre) *centre = c;
  if (axis) *axis = AsStoredDir(a);
  if (referenceDirection) *referenceDirection = AsStoredDir(reference);
  if (majorRadius) *majorRadius = major;
  if (minorRadius) *minorRadius = minor;
  if (text) AppendDescription(*text, labelled, c, a, reference, major, minor, transform);
  return classCode == LX_CLASS_circle ? labelRead : true;
}

}  // namespace ZEMUNIT015
