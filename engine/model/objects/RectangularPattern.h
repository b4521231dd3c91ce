// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <vector>

#include "model/objects/Pattern.h"

namespace ZEMUNIT015 {

class RectangularPattern : public Pattern {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRectangularPattern;

  explicit RectangularPattern(Interaction* session) : Pattern(session) {}

  void SelectReferenceOccurrences(const std::map<int, std::vector<int>>& groups,
                                  int facesPerOccurrence, std::vector<int>& out) override;
  bool ComposePositionTransform(const std::vector<int>& from, const std::vector<int>& to,
                                Xform& xform) override;
  bool GetOccurrenceTransform(int from, int to, Xform& xform) override;
  bool IsSupportedForSparseSolving(bool firstOnly, bool inRigid) override;

  // The direction references, null when not set, and the number of columns.
  Reference* GetXDirectionReference() const;
  Reference* GetYDirectionReference() const;
  int GetXCount() const;
  // The column and row of an occurrence; false for a number outside the occurrences.
  bool GetXYFromOccurrenceNum(int number, int& x, int& y) const;
  // The occurrence numbers at the corners of the pattern's grid.
  void GetCornerOccurrences(std::vector<int>& out) const;
  // The references of the faces of the occurrences the pattern does not select; appended.
  void GetExcludedOccurrenceReferences(std::vector<Reference*>& out) const;
};

}  // namespace ZEMUNIT015
