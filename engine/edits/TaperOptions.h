// Declared ahead of its own subsystem: the base chain, its type code and its snapshot factory,
// so that snapshots can name the class. The class's own operations come with it.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class TaperOptions : public SerializableObject {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeTaperOptions;

  explicit TaperOptions(Interaction* session) : SerializableObject(session) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  // Writes the options' fields into the toolkit's taper record.
  void FillKWMTaperOptions(KWM_FACE_change_taper_o_s& record) const;
  const std::vector<int32_t>& GetTaperedEdges() const;
  const std::vector<int32_t>& GetNormalEdges() const;
  const std::vector<double>& GetTaperFaceAngles() const;
  const std::vector<int32_t>& GetReblendFaces() const;
  const std::vector<int32_t>& GetRechamferFaces() const;
};

}  // namespace ZEMUNIT015
