// The options of a create-offset edit: the blends and chamfers rebuilt after it and one alignment
// token per face set (51120 opposed, 51121 aligned; none held means opposed for every set). The
// solver's create-offset stores the alignments it gathered back into the options.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class CreateOffsetOptions : public OptionObject<CreateOffsetOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCreateOffsetOptions;

  explicit CreateOffsetOptions(Interaction* session) : CreateOffsetOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The faces as sorted lists of kernel identifiers, then the alignments in order.
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Slot 13: the three lists.
  virtual void CopyTo(CreateOffsetOptions& target) const { CopyFields(target); }

  // Each copies into the list when one is given and answers the count.
  int GetAlignments(std::vector<int32_t>* alignments) const;
  int GetReblendFaces(std::vector<int32_t>* faces) const;
  int GetRechamferFaces(std::vector<int32_t>* faces) const;
  // Unchecked: the facade converts and checks the values.
  void SetAlignments(const std::vector<int32_t>& alignments);
  void SetReblendFaces(const std::vector<int32_t>& faces);
  void SetRechamferFaces(const std::vector<int32_t>& faces);

 private:
  friend class OptionObject<CreateOffsetOptions>;
  CreateOffsetOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(CreateOffsetOptions& other) const;

  std::vector<int32_t> m_reblendFaces;
  std::vector<int32_t> m_rechamferFaces;
  std::vector<int32_t> m_alignments;
};

}  // namespace ZEMUNIT015
