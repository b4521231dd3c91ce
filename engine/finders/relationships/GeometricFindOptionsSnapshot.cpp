// The snapshot form of the geometric find options.
#include <algorithm>
#include <cstring>
#include <string>

#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "xml/DoIOObjectReference.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Writes and reads the find options through the same functions, with io.IsReading() choosing the
// direction where the two differ. Serialize opens the outer element, then handles the options, the
// find levels, the slotdogs mode and the exclusion lists, in that order. Both level tables are put
// back to their starting values before entries are read, so a snapshot needs to name only the
// cells that differ. Simple options are read straight into the members, whereas relation entries
// and exclusion lists pass through their setters.
constexpr int kDigits = 16;
// Reading stops after this many relation entries: one per cell of the table.
constexpr int kMaxRelationEntries = 1690;

// The text of `value` without the enumeration's own name in front.
template <typename E>
std::string Unprefixed(E value) {
  // With rfind and position 0 the prefix can match only at the very start. "GeometricFindLevelOne"
  // becomes "One"; a text that does not begin with the enumeration's name is returned whole.
  const std::string text = EnumToText(value);
  const std::string prefix = EnumTextTable<E>::EnumName();
  return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

}  // namespace

bool GeometricFindOptions::Serialize(SnapshotXMLIO& io) {
  // An absent element is a success when reading, but failing to open one is an error when writing;
  // IsReading() gives the right answer for both.
  if (!io.BeginElement("GeometricFindOptions", -1)) return io.IsReading();
  SerializeOptions(io);
  SerializeFindLevels(io, m_findLevels);
  // DoIOEnum works on the enumeration type while the member is an int, hence the local. The member
  // is assigned only after success, so a failed read leaves the old mode in place.
  auto slotdogs = static_cast<ZEM::FindGeometricSlotdogsType>(m_slotdogsMode);
  const bool ok = DoIOEnum(io, "findGeometricSlotdogsMode", slotdogs);
  if (ok) {
    m_slotdogsMode = slotdogs;
    if (io.BeginElement("EntitiesToExcludeArrayArray", -1)) {
      // An empty set of lists is an empty element both ways.
      if (!io.IsReading()) {
        if (!m_entitiesToExclude.empty()) {
          DoIOEntityArrayArray(io, "EntitiesToExcludeArray", "EntitiesToExclude",
                               m_entitiesToExclude, false);
        }
      } else {
        std::vector<std::vector<int>> lists;
        if (io.GetChildElementCount("EntitiesToExcludeArray") > 0) {
          DoIOEntityArrayArray(io, "EntitiesToExcludeArray", "EntitiesToExclude", lists, false);
        }
        // Called even when no child element was found, so an empty element hands over an empty
        // set. If the element itself is missing, this is not reached and the present lists stay.
        SetTagsOfEntitiesToExcludeFromFind(lists);
      }
      io.EndElement(true, true);
    }
  }
  io.EndElement(true, true);
  return ok;
}

bool GeometricFindOptions::SerializeOptions(SnapshotXMLIO& io) {
  // The chain stops at the first item that fails: later options keep their values, and no
  // reference list or relation entry is handled. Items read before the failure stay changed.
  bool ok = io.DoIO("createRelations", m_createRelations, false) &&
            DoIOEnum(io, "geometricFindAlgorithm", m_algorithm) &&
            io.DoIO("similarMatchAxes", m_similarMatchAxes, false) &&
            io.DoIO("symmetryMatchExact", m_symmetryMatchExact, false) &&
            io.DoIO("findRPFTopols", m_findRPFTopols, true) &&
            io.DoIO("preferSymmetry", m_preferSymmetry, false) &&
            io.DoIO("useAllVirtualGeomReferences", m_useAllVirtualGeoms, true) &&
            DoIOEnum(io, "shellLikeMode", m_shellLikeMode) &&
            io.DoIO("findConnectedCoplaxis", m_findConnectedCoplaxis, true) &&
            DoIOEnum(io, "selfSymmetricBehaviour", m_selfSymmetric) &&
            DoIOEnum(io, "findGeometricMirrorsMode", m_mirrorsMode) &&
            io.DoIO("findGeometricChamfers", m_findGeometricChamfers, false) &&
            io.DoIO("findGeometricChamfersMinUnderRatio", m_chamfersMinUnderRatio, 3.0, kDigits) &&
            io.DoIO("minimalOffsetSizeRatio", m_minimumOffsetSizeRatio, 5.0, kDigits) &&
            DoIOEnum(io, "findRectangularPatternOccurrencesType", m_rectangularOccurrences) &&
            io.DoIO("ignoreProfileVertexSymmetry", m_ignoreProfileVertexSymmetry, true);
  // The helpers get a local copy of the pointer, so nothing they do to it can alter m_session.
  Interaction* session = m_session;
  ok = ok &&
       DoIOObjectReferenceVector(session, io, "CoplaxisRef", "referenceRef",
                                 m_coplaxisReferences) &&
       DoIOObjectReferenceVector(session, io, "SymmetryRef", "referenceRef", m_symmetryPlanes) &&
       DoIOObjectReferenceVector(session, io, "LocalVirtualGomRef", "referenceRef",
                                 m_localVirtualGeoms) &&
       DoIOObjectReferenceVector(session, io, "GlobalVirtualGomRef", "referenceRef",
                                 m_globalVirtualGeoms);
  if (!ok) return false;

  if (!io.IsReading()) {
    for (int r = 0; r < kFindRelationTypes; ++r) {
      for (int a = 0; a < kFindGeometryTypes; ++a) {
        for (int b = 0; b < kFindGeometryTypes; ++b) {
          int level = m_relationGeometry[r][a][b];
          // Only positive levels are written. A cell of 1 gets an entry, while 0 and -1 get none
          // and on reading take whatever InitialiseRelationGeometryOptions puts there.
          if (level < 1) continue;
          if (!io.BeginElement("FindRelationsOption", -1)) return false;
          auto relation = static_cast<ZEM::FindRelationType>(r);
          auto from = static_cast<ZEM::FindGeometryType>(a);
          auto to = static_cast<ZEM::FindGeometryType>(b);
          const bool written = DoIOEnum(io, "relationType", relation) &&
                               DoIOEnum(io, "fromGeomType", from) &&
                               DoIOEnum(io, "toGeomType", to) && io.DoIO("level", level);
          io.EndElement(true, true);
          if (!written) return false;
        }
      }
    }
    return true;
  }

  // Must come before the loop: it clears out earlier levels, and running it later would overwrite
  // the entries just read.
  InitialiseRelationGeometryOptions();
  // The count is tested before BeginElement, so at the limit no further element is opened and left
  // without its EndElement.
  for (int n = 0; n < kMaxRelationEntries && io.BeginElement("FindRelationsOption", -1); ++n) {
    ZEM::FindRelationType relation{};
    ZEM::FindGeometryType from{};
    ZEM::FindGeometryType to{};
    // Starts at -1 so that an entry whose level is never filled in is refused below.
    int level = -1;
    bool read = DoIOEnum(io, "relationType", relation) && DoIOEnum(io, "fromGeomType", from) &&
                DoIOEnum(io, "toGeomType", to) && io.DoIO("level", level);
    // Closed before the result is checked, so the element is ended on the failing path too.
    io.EndElement(true, true);
    // The Max values are the table's sizes, not valid indexes, and are refused before the setter
    // is called. One bad entry ends the read with false, and the entries accepted before it stay
    // in the table.
    read = read && level != -1 && relation != ZEM::FindRelationTypeMax &&
           from != ZEM::FindGeometryTypeMax && to != ZEM::FindGeometryTypeMax &&
           SetRelationGeometryOption(relation, from, to, level) != -1;
    if (!read) return false;
  }
  return true;
}

bool GeometricFindOptions::SerializeFindLevels(SnapshotXMLIO& io, FindLevelTable& table) {
  if (!io.BeginElement("GeometricFindData", -1)) return io.IsReading();
  // Runs only once the element has been found, so a snapshot without it leaves the table as it
  // was.
  if (io.IsReading()) InitialiseFindLevels(table);
  // Writing lines the columns up: names padded to the longest relationship name and to the
  // longest of "None", "One" and "All".
  constexpr size_t kNameWidth = 13;
  constexpr size_t kLevelWidth = 4;
  bool ok = true;
  for (int r = 0; r < kRelationshipTypes; ++r) {
    const std::string name = Unprefixed(static_cast<ZEM::GeometricFindRelationshipType>(r));
    // The min keeps the unsigned subtraction from wrapping round when a name is longer than the
    // width. "TangentAtEdge" has 13 letters and gets no padding.
    const std::string padded = name + std::string(kNameWidth - std::min(kNameWidth, name.size()), ' ');
    if (!io.BeginElement(io.IsReading() ? name.c_str() : padded.c_str(), -1)) continue;
    // Padding owed by the previous value, put in front of the next attribute name. After "One" it
    // is 4 - 3 = 1 space, after "None" it is 0, and a longer value also gives 0 because of the
    // min.
    size_t shortBy = 0;
    for (int g = 0; g < kGeometryTypes; ++g) {
      const std::string attribute = Unprefixed(static_cast<ZEM::GeometricFindGeometryType>(g));
      ZEM::GeometricFindLevel& cell = table[r][g];
      if (!io.IsReading()) {
        const std::string value = Unprefixed(cell);
        ok = io.DoIO((std::string(shortBy, ' ') + attribute).c_str(), value.c_str());
        shortBy = kLevelWidth - std::min(kLevelWidth, value.size());
        continue;
      }
      std::string value;
      ok = io.DoIO(attribute.c_str(), value);
      // No text for this geometry means the cell keeps its preset.
      if (value.empty()) continue;
      ZEM::GeometricFindLevel level =
          TextToEnum<ZEM::GeometricFindLevel>(std::string("GeometricFindLevel") + value);
      // For TangentAtEdge with a line or a circle, a stored NotSupported is read as None, so these
      // two cells never take NotSupported from a snapshot.
      if (level == ZEM::GeometricFindLevelNotSupported &&
          r == ZEM::GeometricFindRelationshipTypeTangentAtEdge &&
          (g == ZEM::GeometricFindGeometryTypeLine || g == ZEM::GeometricFindGeometryTypeCircle)) {
        level = ZEM::GeometricFindLevelNone;
      }
      cell = level;
    }
    io.EndElement(true, true);
  }
  io.EndElement(true, true);
  return ok;
}

}  // namespace ZEMUNIT015
