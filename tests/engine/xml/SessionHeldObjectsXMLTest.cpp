// The snapshot forms of the objects every session holds: the find and configure options, the
// relation finder and the record of found and created objects.
#include "SnapshotTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"

namespace snapshottest {
namespace {

class SessionHeldObjectsXML : public EditingSessionTest {
 protected:
  void SetUp() override {
    EditingSessionTest::SetUp();
    m_other = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  }
  void TearDown() override {
    m_other->Destroy();
    EditingSessionTest::TearDown();
  }
  // Writes through `write` into one element, then reads it back through `read`.
  template <typename Write, typename Read>
  std::string RoundTrip(Write write, Read read, bool expectRead = true) {
    SnapshotXMLIO out("ZEMXML", false, false);
    EXPECT_TRUE(write(out));
    const std::string text = RootText(out);
    SnapshotXMLIO in("ZEMXML", false, false);
    EXPECT_TRUE(LoadText(in, m_folder, text));
    EXPECT_EQ(read(in), expectRead) << text;
    return text;
  }
  Interaction* m_other = nullptr;
  TempFolder m_folder;
};

TEST_F(SessionHeldObjectsXML, GeometricFindOptionsTravelWithNonDefaultValues) {
  GeometricFindOptions& options = *m_session->GetGeometricFindOptions();
  options.SetCreateRelations(false);
  options.SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  options.SetSymmetryMatchExact(true);
  options.SetShellLikeMode(ZEM::ShellLikeModeIgnoreShellLikeConcentricCylinders);
  options.SetFindGeometricChamfersMinUnderRatio(0.1234567890123456);
  options.SetMinimumOffsetSizeRatio(7.5);
  options.SetIgnoreProfileVertexSymmetry(false);
  options.SetFindGeometricSlotdogsMode(1);
  options.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                       ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  options.SetFindLevel(ZEM::GeometricFindRelationshipTypeOffset,
                       ZEM::GeometricFindGeometryTypeTorus, ZEM::GeometricFindLevelOne);
  ASSERT_EQ(options.SetRelationGeometryOption(ZEM::FindRelationTypeCoPlanar,
                                              ZEM::FindGeometryTypePlane,
                                              ZEM::FindGeometryTypePlane, 2),
            2);
  GeometricFindOptions& read = *m_other->GetGeometricFindOptions();
  ASSERT_FALSE(read.Compare(&options, TaggedEntity::CompareModeByContent));
  const std::string text = RoundTrip([&](SnapshotXMLIO& io) { return options.Serialize(io); },
                                     [&](SnapshotXMLIO& io) { return read.Serialize(io); });
  EXPECT_TRUE(read.Compare(&options, TaggedEntity::CompareModeByContent)) << text;
  EXPECT_EQ(read.GetFindGeometricSlotdogsMode(), 1);
  EXPECT_EQ(read.GetFindGeometricChamfersMinUnderRatio(), 0.1234567890123456);
  EXPECT_EQ(read.GetRelationGeometryOption(ZEM::FindRelationTypeCoPlanar,
                                           ZEM::FindGeometryTypePlane, ZEM::FindGeometryTypePlane),
            2);
  EXPECT_EQ(read.GetFindLevel(ZEM::GeometricFindRelationshipTypeOffset,
                              ZEM::GeometricFindGeometryTypeTorus),
            ZEM::GeometricFindLevelOne);
  // The find-level table lines its columns up.
  EXPECT_NE(text.find("<Identical     Plane=\"All\"  Cylinder="), std::string::npos) << text;
  EXPECT_NE(text.find("relationType=\"FindRelationTypeCoPlanar\""), std::string::npos);
}

TEST_F(SessionHeldObjectsXML, GeometricFindOptionsReadingRules) {
  GeometricFindOptions& read = *m_other->GetGeometricFindOptions();
  read.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                    ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, m_folder,
                       "<ZEMXML><GeometricFindOptions geometricFindAlgorithm=\"equivalenceCLASSbased\">"
                       "<GeometricFindData><Identical Cylinder=\"All\"/>"
                       "<TangentAtEdge Line=\"NotSupported\" Point=\"NotSupported\" "
                       "Circle=\"GeometricFindLevelAll\"/></GeometricFindData>"
                       "</GeometricFindOptions></ZEMXML>"));
  EXPECT_TRUE(read.Serialize(in));
  EXPECT_FALSE(read.GetCreateRelations());  // absent reads as false
  EXPECT_EQ(read.GetGeometricFindAlgorithm(), ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  using R = ZEM::GeometricFindRelationshipType;
  using G = ZEM::GeometricFindGeometryType;
  auto level = [&](R r, G g) { return read.GetFindLevel(r, g); };
  EXPECT_EQ(level(ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindGeometryTypePlane),
            ZEM::GeometricFindLevelNone);  // the preset comes first
  EXPECT_EQ(level(ZEM::GeometricFindRelationshipTypeIdentical,
                  ZEM::GeometricFindGeometryTypeCylinder),
            ZEM::GeometricFindLevelAll);
  EXPECT_EQ(level(ZEM::GeometricFindRelationshipTypeTangentAtEdge,
                  ZEM::GeometricFindGeometryTypeLine),
            ZEM::GeometricFindLevelNone);
  EXPECT_EQ(level(ZEM::GeometricFindRelationshipTypeTangentAtEdge,
                  ZEM::GeometricFindGeometryTypePoint),
            ZEM::GeometricFindLevelNotSupported);
  EXPECT_EQ(level(ZEM::GeometricFindRelationshipTypeTangentAtEdge,
                  ZEM::GeometricFindGeometryTypeCircle),
            ZEM::GeometricFindLevelNone);  // a prefixed level matches nothing
}

TEST_F(SessionHeldObjectsXML, ConfigureOptionsTravelWithNonDefaultValues) {
  ConfigureOptions& options = *m_session->GetConfigureOptions();
  options.SetLockTorusMinorRadius(true);
  options.SetLockEllipseMinorRadius(true);
  options.SetOrthoLockingMode(ZEM::OrthoLockingModeLocalXYZ);
  options.SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  options.SetUnsupportedGeometryChecking(false);
  options.SetRuleBehaviour(ZEM::ConfigureRuleBehaviourTypeDirectedDistance, false);
  options.SetRuleBehaviour(static_cast<ZEM::ConfigureRuleBehaviourType>(3), true);
  options.SetAxisLockingMode(ZEM::AxisLockingModeOn);
  options.SetPatternBehaviourType(ZEM::PatternBehaviourTypeAutomatic);
  options.SetAutoIgnoreSelectedBoundaryBlendsType(ZEM::AutoIgnoreSelectedBoundaryBlendsTypeOff);
  options.SetIdentifyLabelledChamfers(false);
  ConfigureOptions& read = *m_other->GetConfigureOptions();
  ASSERT_FALSE(read.Compare(&options, TaggedEntity::CompareModeByContent));
  const std::string text = RoundTrip([&](SnapshotXMLIO& io) { return options.Serialize(io); },
                                     [&](SnapshotXMLIO& io) { return read.Serialize(io); });
  EXPECT_TRUE(read.Compare(&options, TaggedEntity::CompareModeByContent)) << text;
  EXPECT_TRUE(read.GetRuleBehaviour(static_cast<ZEM::ConfigureRuleBehaviourType>(3)));
  EXPECT_NE(text.find("behaviourDirectedDistance=\"false\""), std::string::npos);
  EXPECT_NE(text.find(" behaviour=\"true\""), std::string::npos) << text;

  // An empty algorithm text keeps the field; a missing element reads nothing.
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, m_folder, "<ZEMXML><ConfigureOptions orthoLockingMode=\"Off\"/></ZEMXML>"));
  EXPECT_TRUE(read.Serialize(in));
  EXPECT_EQ(read.GetConfigureAlgorithm(), ZEM::ConfigureAlgorithm2);
  EXPECT_EQ(read.GetOrthoLockingMode(), ZEM::OrthoLockingModeOff);
  EXPECT_FALSE(read.Serialize(in));
}

TEST_F(SessionHeldObjectsXML, EmptyFinderAndRecordReadBackEmpty) {
  RelationFinder& finder = m_session->GetRelationFinder();
  NonPersistentObjectManager& record = m_session->GetNonPersistentObjectManager();
  const std::string text = RoundTrip(
      [&](SnapshotXMLIO& io) { return finder.Serialize(&io) && record.Serialize(io); },
      [&](SnapshotXMLIO& io) {
        return m_other->GetRelationFinder().Serialize(&io) &&
               m_other->GetNonPersistentObjectManager().Serialize(io);
      });
  EXPECT_NE(text.find("<RelationFinder/>"), std::string::npos) << text;
  EXPECT_NE(text.find("<NonPersistentObjectManager/>"), std::string::npos);
  EXPECT_TRUE(m_other->GetRelationFinder().IsEmpty());
  // Absent elements read as success and change nothing.
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, m_folder, "<ZEMXML/>"));
  EXPECT_TRUE(m_other->GetRelationFinder().Serialize(&in));
  EXPECT_TRUE(m_other->GetNonPersistentObjectManager().Serialize(in));
}

TEST_F(SessionHeldObjectsXML, FinderReadsTheOptionsAttributesFromItsOwnElement) {
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, m_folder,
                       "<ZEMXML><RelationFinder createRelations=\"true\" preferSymmetry=\"true\" "
                       "configureLockSphereRadius=\"true\"/></ZEMXML>"));
  EXPECT_TRUE(m_other->GetRelationFinder().Serialize(&in));
  EXPECT_TRUE(m_other->GetGeometricFindOptions()->GetPreferSymmetry());
  EXPECT_TRUE(m_other->GetConfigureOptions()->GetLockSphereRadius());
}

// An id naming no object of the session fails the read and is reported with code 19.
TEST_F(SessionHeldObjectsXML, UnknownObjectIdsFailTheRead) {
  struct Row {
    const char* document;
    bool finder;
  };
  const Row rows[] = {
      {"<RelationFinder><FoundRelationRef relationRef=\"id77\" level=\"1\"/></RelationFinder>",
       true},
      {"<RelationFinder><CreatedRelationRef relationRef=\"id77\"/></RelationFinder>", true},
      {"<RelationFinder><FoundVirtualVertexRef virtualVertexRef=\"id77\"/></RelationFinder>",
       true},
      {"<NonPersistentObjectManager><FoundObject objId=\"77\" objType=\"ObjectTypeRelation\" "
       "foundLevel=\"1\"/></NonPersistentObjectManager>",
       false},
  };
  for (const Row& row : rows) {
    SnapshotXMLIO in("ZEMXML", false, false);
    ASSERT_TRUE(LoadText(in, m_folder, std::string("<ZEMXML>") + row.document + "</ZEMXML>"));
    const bool ok = row.finder ? m_other->GetRelationFinder().Serialize(&in)
                               : m_other->GetNonPersistentObjectManager().Serialize(in);
    EXPECT_FALSE(ok) << row.document;
    EXPECT_EQ(in.GetIdMap().count(77), 1u) << row.document;
  }
}

}  // namespace
}  // namespace snapshottest
