// The options of a body hollow: which way the wall grows, the faces left open, the local faces
// and what they are, and faces with their own inward or outward thickness. The toolkit's hollow
// record is refreshed from these lists before each call.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class ShellOptions : public OptionObject<ShellOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeShellOptions;
  static constexpr int kRecordVersion = 3;

  explicit ShellOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The two types, then only the sizes of the six lists.
  int Compare(TaggedEntity* other, CompareMode mode) override;

  // Each setter is journalled and reports every face as seen; faces and values are not
  // checked against each other.
  void SetPierceFaces(const std::vector<int32_t>& faces);
  void SetLocalFaces(const std::vector<int32_t>& faces, int localFaceType);
  void SetOffsetInFaces(const std::vector<int32_t>& faces, const std::vector<double>& values);
  void SetOffsetOutFaces(const std::vector<int32_t>& faces, const std::vector<double>& values);

  int GetShellType() const { return m_shellType; }
  // The host's choice through the front, journalled and stored unchecked: a type outside 1 to 3
  // is refused by the hollow.
  void SetShellType(int type);
  void TestSetShellType(int type) { m_shellType = type; }
  int GetLocalFaceType() const { return m_localFaceType; }
  const std::vector<int32_t>& GetPierceFaces() const { return m_pierceFaces; }
  const std::vector<int32_t>& GetLocalFaces() const { return m_localFaces; }
  const std::vector<int32_t>& GetOffsetInFaces() const { return m_offsetInFaces; }
  const std::vector<double>& GetOffsetInValues() const { return m_offsetInValues; }
  const std::vector<int32_t>& GetOffsetOutFaces() const { return m_offsetOutFaces; }
  const std::vector<double>& GetOffsetOutValues() const { return m_offsetOutValues; }

  // The hollow record with its counts and pointers refreshed from the lists: valid until they
  // change.
  const KWM_BODY_hollow_o_s& RefreshKWMHollowOptions();
  // 50280 for add, 50281 for exclude, 50282 for anything else.
  static int LocalFaceToken(int localFaceType);

 private:
  friend class OptionObject<ShellOptions>;
  ShellOptions(Interaction* session, bool announce);
  // The lists, and every word of the record but its pointers, which a state never keeps.
  void CopyFields(ShellOptions& other) const;
  void ReportSeen(const std::vector<int32_t>& faces);

  int m_shellType = 1;
  int m_localFaceType = 0;
  std::vector<int32_t> m_pierceFaces;
  std::vector<int32_t> m_localFaces;
  std::vector<int32_t> m_offsetInFaces;
  std::vector<double> m_offsetInValues;
  std::vector<int32_t> m_offsetOutFaces;
  std::vector<double> m_offsetOutValues;
  KWM_BODY_hollow_o_s m_record{};
};

}  // namespace ZEMUNIT015
