// Declared ahead of its own subsystem: the base chain, its type code and its snapshot factory,
// so that snapshots can name the class. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class CreateOffsetOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCreateOffsetOptions;

  explicit CreateOffsetOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The number of stored alignments, copied into the list when one is given.
  int GetAlignments(std::vector<int32_t>* alignments) const;
  void SetAlignments(const std::vector<int32_t>& alignments);
  // The faces to blend and to chamfer again after the offset: the count, copied into the list
  // when one is given.
  int GetReblendFaces(std::vector<int32_t>* faces) const;
  int GetRechamferFaces(std::vector<int32_t>* faces) const;
  // Also records the faces' bodies as seen by the session.
  void SetReblendFaces(const std::vector<int32_t>& faces);
  void SetRechamferFaces(const std::vector<int32_t>& faces);
};

}  // namespace ZEMUNIT015
