// Offset connections on the labelled bent plate (plates 2 thick) and a block: offsets found from the
// session and indexed by face, the requests that make the other side follow a changed face,
// the relaxed state read from the session's records, and the snapshot form.
#include <regex>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/OffsetData.h"
#include "configure/base/OffsetDataArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "model/objects/FoundData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "xml/BodyXMLIO.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class OffsetDataArrayTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
    m_body = plate.body;
    ASSERT_NE(m_body, 0);
    m_f = plate.f;
    ASSERT_NE(m_f.top, 0);
    ASSERT_NE(m_f.bottom, 0);
  }
  void TearDown() override {
    m_changer.reset();
    m_session->GetLXUtils().EntityDelete(m_body);
    SessionTest::TearDown();
  }
  FaceChanger& MakeChanger() {
    m_changer = std::make_unique<FaceChanger>(m_session, std::set<ZEMBody>{ZEMBody(m_body)},
                                              false, nullptr, m_connections, m_controls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    return *m_changer;
  }
  static bool Holds(const std::vector<int32_t>& faces, int32_t face) {
    return std::find(faces.begin(), faces.end(), face) != faces.end();
  }

  int32_t m_body = 0;
  kwmtest::BentPlateFaces m_f{};
  ConfigureConnectionArray m_connections;
  LaminarEdgeControlDataUnitArray m_controls;
  std::unique_ptr<FaceChanger> m_changer;
};

TEST_F(OffsetDataArrayTest, OffsetsOfTheSessionAreIndexedByFaceUnderTheirType) {
  OffsetDataArray offsets;
  const int added = offsets.FindAndAddOffsetData(m_session, {m_f.top});
  ASSERT_GE(added, 1);
  std::vector<const OffsetData*> found;
  ASSERT_TRUE(offsets.GetOffsetDataConst(m_f.top, &found));
  ASSERT_FALSE(found.empty());
  const OffsetData& wall = *found[0];
  EXPECT_TRUE(Holds(wall.GetSide1Faces(), m_f.top)) << "the sides as seen from the face";
  EXPECT_TRUE(Holds(wall.GetSide2Faces(), m_f.bottom));
  EXPECT_NEAR(wall.GetThickness(), 2.0, 1e-9);
  EXPECT_EQ(offsets.GetOffsetDataOfType(m_f.bottom, wall.GetAlignment()), found[0]);
  const int32_t otherType = wall.GetAlignment() == KWM_alignment_opposed_c
                                ? KWM_alignment_aligned_c
                                : KWM_alignment_opposed_c;
  EXPECT_EQ(offsets.GetOffsetDataOfType(m_f.top, otherType), nullptr);

  std::vector<int32_t> all;
  offsets.GetAllOffsetFaces(all);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_TRUE(std::adjacent_find(all.begin(), all.end()) == all.end());
  EXPECT_TRUE(Holds(all, m_f.top) && Holds(all, m_f.bottom));
  EXPECT_EQ(offsets.GetTotalFaceCount(), static_cast<int>(all.size()))
      << "one type index holds each face once";

  EXPECT_EQ(offsets.FindAndAddOffsetData(m_session, {m_f.top, m_f.bottom}), 0)
      << "faces already indexed";
  OffsetDataArray between;
  EXPECT_EQ(between.FindAndAddOffsetData(m_session, {m_f.top, m_f.bottom}), 0)
      << "an offset between two given faces is not added";
  EXPECT_EQ(between.GetOffsetDataArray(nullptr), 0);

  // Purity is asked of every offset; an undetermined one counts as impure.
  std::set<int32_t> impure;
  offsets.GetFacesOfImpureOffsets(impure);
  EXPECT_EQ(impure, std::set<int32_t>(all.begin(), all.end()));
  std::vector<const OffsetData*> every;
  offsets.GetOffsetDataArray(&every);
  for (const OffsetData* offset : every) offset->SetPurity(true);
  offsets.GetFacesOfImpureOffsets(impure);
  EXPECT_TRUE(impure.empty());
}

TEST_F(OffsetDataArrayTest, AFaceIndexedUnderBothTypesAndAgainPointsToTheLastOffset) {
  OffsetDataArray offsets;
  ConfigureConnectionArray connections;
  offsets.AddOffsetData(OffsetData({m_f.top}, {m_f.bottom}, 2.0, 51120), &connections);
  offsets.AddOffsetData(OffsetData({m_f.top}, {m_f.end1}, 3.0, 51121), &connections);
  offsets.AddOffsetData(OffsetData({m_f.bottom}, {m_f.end2}, 4.0, 51120), nullptr);
  EXPECT_EQ(offsets.GetTotalFaceCount(), 5) << "the top is counted in both type indexes";
  std::vector<OffsetData*> ofTop;
  ASSERT_TRUE(offsets.GetOffsetDataPointers(m_f.top, &ofTop));
  ASSERT_EQ(ofTop.size(), 2u);
  EXPECT_EQ(ofTop[0]->GetThickness(), 2.0) << "type 51120 first";
  EXPECT_EQ(ofTop[1]->GetThickness(), 3.0);
  EXPECT_EQ(offsets.GetOffsetDataOfType(m_f.bottom, 51120)->GetThickness(), 4.0)
      << "the later offset replaces the face's entry";
  EXPECT_FALSE(offsets.GetOffsetDataConst(m_f.inner, nullptr));

  // Only the two given the connection array are registered, under their faces.
  ConfigureConnectionArray::ConnectionList registered;
  EXPECT_EQ(connections.GetDependentObjects(m_f.top, &registered), 2);
  EXPECT_EQ(connections.GetDependentObjects(m_f.end2, nullptr), 0);
  OffsetDataArray copy(offsets);
  EXPECT_EQ(copy.GetTotalFaceCount(), 5);
  EXPECT_NE(copy.GetOffsetDataOfType(m_f.top, 51121), offsets.GetOffsetDataOfType(m_f.top, 51121))
      << "deep copies";
}

// The other side follows at the thickness, directed offsets negated from side 2; the changed
// side is described once more from the other side.
TEST_F(OffsetDataArrayTest, TheOtherSideFollowsAtTheSignedThickness) {
  struct Row {
    int32_t alignment;
    bool changeSide2;
    double followDistance;  // as the toolkit request holds it
    double ownDistance;
  };
  // A 51120 request stores the distance negated.
  const Row rows[] = {
      {51120, false, -2.5, -2.5},
      {51120, true, -2.5, -2.5},
      {51121, false, 2.5, -2.5},
      {51121, true, -2.5, 2.5},
  };
  FaceChanger& changer = MakeChanger();
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.alignment << (row.changeSide2 ? " side 2" : " side 1"));
    const OffsetData wall({m_f.top}, {m_f.bottom}, 2.5, row.alignment);
    const int32_t changed = row.changeSide2 ? m_f.bottom : m_f.top;
    const int32_t other = row.changeSide2 ? m_f.top : m_f.bottom;
    std::vector<int32_t> faces;
    std::vector<KWMFaceChangeData*> requests;
    ConfigureConnection::FaceSetMap groups;
    ConfigureConnection::FaceSetMap partners;
    wall.ConfigureConnectionKWMPropagationWithoutChainOperations(
        changer, changed, nullptr, faces, requests, m_connections, groups, partners);
    ASSERT_EQ(faces, (std::vector<int32_t>{other, changed}));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]->GetType(), KWMFaceChangeTypeDependentOffset);
    EXPECT_EQ(requests[0]->GetKind(), KWMFaceChangeKindOffset);
    EXPECT_DOUBLE_EQ(requests[0]->GetFaceChange().data.offset.distance, row.followDistance);
    EXPECT_EQ(requests[0]->GetOffsetReferenceFace(), changed);
    EXPECT_EQ(requests[0]->GetOffsetSide(), row.alignment);
    EXPECT_DOUBLE_EQ(requests[1]->GetFaceChange().data.offset.distance, row.ownDistance);
    EXPECT_EQ(requests[1]->GetOffsetReferenceFace(), other);
    EXPECT_EQ(partners[changed], std::set<int32_t>{other});
    EXPECT_EQ(partners[other], std::set<int32_t>{changed});
    EXPECT_EQ(groups.count(changed), 1u) << "a side of one face is a group of its own";
  }

  // With the entity check on, a dead face gets no request and is no reference.
  const int32_t dead = 0x7ffffff0;
  m_connections.SetValidateEntities(true);
  const OffsetData wall({dead, m_f.top}, {m_f.bottom, m_f.end1}, 2.0, 51121);
  std::vector<int32_t> faces;
  std::vector<KWMFaceChangeData*> requests;
  ConfigureConnection::FaceSetMap groups;
  ConfigureConnection::FaceSetMap partners;
  wall.ConfigureConnectionKWMPropagationWithoutDependentOperations(
      MakeChanger(), dead, nullptr, faces, requests, m_connections, groups, partners);
  EXPECT_EQ(faces, (std::vector<int32_t>{m_f.bottom, m_f.end1, m_f.top}));
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0]->GetOffsetReferenceFace(), m_f.top);
  EXPECT_EQ(requests[2]->GetOffsetReferenceFace(), m_f.bottom);
  EXPECT_EQ(groups[m_f.bottom], std::set<int32_t>{m_f.end1});
  EXPECT_EQ(groups[dead], std::set<int32_t>{m_f.top});
  EXPECT_EQ(partners[m_f.end1], (std::set<int32_t>{dead, m_f.top}));
}

TEST_F(OffsetDataArrayTest, TheSessionsOffsetRecordSaysWhetherTheOffsetIsRelaxed) {
  const OffsetData wall({m_f.top}, {m_f.bottom}, 2.0, 51121);
  EXPECT_FALSE(wall.ConfigureConnectionIsRelaxed(m_session)) << "no record";
  FoundData::Create(m_session, ZEM::FoundDataTypeOffset, ZEM::FoundDataStateApply,
                    OffsetData({m_f.top}, {m_f.bottom}, 2.1, 51121), 0, true);
  FoundData::Create(m_session, ZEM::FoundDataTypeOffset, ZEM::FoundDataStateRelax,
                    OffsetData({m_f.bottom}, {m_f.top}, 2.0 + 5e-9, 51121), 0, true);
  EXPECT_TRUE(wall.ConfigureConnectionIsRelaxed(m_session))
      << "the first matching record, sides in either order";
  FoundData::Create(m_session, ZEM::FoundDataTypeOffset, ZEM::FoundDataStateApply,
                    OffsetData({m_f.top}, {m_f.bottom}, 2.0, 51120), 0, true);
  const OffsetData undirected({m_f.top}, {m_f.bottom}, 2.0, 51120);
  EXPECT_FALSE(undirected.ConfigureConnectionIsRelaxed(m_session));
}

TEST_F(OffsetDataArrayTest, TheSnapshotFormKeepsLiveFacesAndReadsTheOlderShellElement) {
  const ZEM::Version version = m_session->GetVersion();
  const int32_t dead = 0x7ffffff0;
  OffsetData wall({m_f.top, dead}, {m_f.bottom, m_f.end1}, 2.0 / 3.0, 51121);
  SnapshotXMLIO writer;
  XMLObjectAddMappedBody(writer, version, m_body, 7, 0, false);
  ASSERT_TRUE(wall.DoIO(writer));
  std::string text;
  writer.GetXMLString(text);

  const auto read = [&](const std::string& document, OffsetData& into) {
    SnapshotXMLIO reader;
    EXPECT_TRUE(reader.LoadNodeFromString(document.c_str(), "ZEMXML") &&
                reader.BeginElement("ZEMXML"));
    XMLObjectAddMappedBody(reader, version, m_body, 7, 0, false);
    return into.DoIO(reader);
  };
  OffsetData back;
  ASSERT_TRUE(read(text, back));
  EXPECT_EQ(back.GetSide1Faces(), std::vector<int32_t>{m_f.top}) << "the dead face is not written";
  EXPECT_EQ(back.GetSide2Faces(), (std::vector<int32_t>{m_f.bottom, m_f.end1}));
  EXPECT_DOUBLE_EQ(back.GetThickness(), 2.0 / 3.0);
  EXPECT_EQ(back.GetAlignment(), 51121);

  std::string shell = std::regex_replace(text, std::regex("OffsetData"), "ShellClusterData");
  shell = std::regex_replace(shell, std::regex(" alignment=\"51121\""), "");
  OffsetData older;
  ASSERT_TRUE(read(shell, older));
  EXPECT_EQ(older.GetSide2Faces(), (std::vector<int32_t>{m_f.bottom, m_f.end1}));
  EXPECT_EQ(older.GetAlignment(), 51120);

  OffsetData none;
  EXPECT_FALSE(read("<ZEMXML><Other/></ZEMXML>", none));
}

}  // namespace
}  // namespace modeltest
