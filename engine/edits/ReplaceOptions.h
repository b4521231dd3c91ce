// Declared ahead of its own subsystem: the base chain, its type code and its snapshot factory,
// so that snapshots can name the class. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class FaceChangeOptions;

class ReplaceOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReplaceOptions;

  explicit ReplaceOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // The per-face tokens and edge data of a replace handed to the face change.
  void SetUpKWMFaceChangeOptions(FaceChangeOptions& options) const;
  // The replace option triple; the per-face token, for faces up to the number of flags.
  void FillReplaceOptions(int32_t (&triple)[3]) const;
  int32_t GetReplaceToken(std::size_t face) const;
  std::size_t GetNumberOfFaceFlags() const;
  const std::vector<int32_t>& GetReblendFaces() const;
  const std::vector<int32_t>& GetRechamferFaces() const;
};

}  // namespace ZEMUNIT015
