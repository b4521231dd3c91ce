// A reference and a part written to snapshot XML and read back in the same session: the texts it writes,
// the behaviour read in any letter case and with or without its prefix, and the codes of a read
// that fails. Entities on bodies are found again through the body table of the snapshot's part
// records, which comes with the bodies in XML; these cases stay with dead and absent entities.
#include "ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using ReferenceXML = SessionTest;

std::string Written(Reference& reference) {
  SnapshotXMLIO out("ZEMXML", false, false);
  EXPECT_TRUE(out.BeginElement("Objects", -1));
  EXPECT_TRUE(reference.Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  return text;
}

// The reference read from the text's "Objects" element; the reader's record of failed ids out.
Reference* ReadBack(Interaction* session, const std::string& text, std::map<int, int>* failed) {
  SnapshotXMLIO in("ZEMXML", false, false);
  EXPECT_TRUE(in.BeginElement("Holder", -1));
  EXPECT_TRUE(in.LoadNodeFromString(text.c_str(), "Objects"));
  EXPECT_TRUE(in.BeginElement("Objects", -1));
  Reference* read = Reference::CreateFromXML(session, in);
  if (failed != nullptr) *failed = in.GetIdMap();
  return read;
}

TEST_F(ReferenceXML, ADeadEntityTravelsAsTheNullClassWithBehaviourAndIdentifiers) {
  const int32_t body = fx::Block();
  Reference* reference = Reference::TestCreate(m_session, fx::Faces(body)[0], nullptr);
  reference->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  reference->SetUsingFeaturesKWMIdentifiers({3, 9});
  LXUtils lx;
  lx.EntityDelete(body);
  const std::string text = Written(*reference);
  EXPECT_NE(text.find("class=\"LX_CLASS_null\""), std::string::npos) << text;
  EXPECT_NE(text.find("behavior=\"ReferenceBehaviourPositioning\""), std::string::npos) << text;
  EXPECT_EQ(text.find("entityID"), std::string::npos) << text;
  EXPECT_EQ(text.find("instanceRef"), std::string::npos) << text;
  const int32_t id = reference->GetEntityId();
  reference->Destroy();

  Reference* read = ReadBack(m_session, text, nullptr);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetEntityId(), id);
  EXPECT_EQ(read->GetEntityTag(), 0);
  EXPECT_EQ(read->GetAttTag(), 0);
  EXPECT_EQ(read->GetBehaviour(), ZEM::ReferenceBehaviourPositioning);
  EXPECT_EQ(read->GetUsingFeaturesKWMIdentifiers(), (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(m_session->FindInReferenceMap(0, nullptr), read) << "filed under the pair it has";
}

TEST_F(ReferenceXML, BehaviourTextsAreReadInAnyCaseWithOrWithoutThePrefix) {
  const struct {
    const char* text;
    ZEM::ReferenceBehaviour behaviour;
  } rows[] = {
      {"ReferenceBehaviourPositioning", ZEM::ReferenceBehaviourPositioning},
      {"Positioning", ZEM::ReferenceBehaviourPositioning},
      {"POSITIONING", ZEM::ReferenceBehaviourPositioning},
      {"referencebehaviourmodelling", ZEM::ReferenceBehaviourModelling},
      {"sideways", ZEM::ReferenceBehaviourModelling},
  };
  int id = 100;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const std::string text = "<Objects><Reference id=\"id" + std::to_string(++id) +
                             "\" behavior=\"" + row.text + "\" class=\"LX_CLASS_null\"/></Objects>";
    Reference* read = ReadBack(m_session, text, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBehaviour(), row.behaviour);
    EXPECT_TRUE(read->GetUsingFeaturesKWMIdentifiers().empty());
    read->Destroy();
  }
}

TEST_F(ReferenceXML, AnInstanceIdNamingNothingFailsTheReadWithCode3) {
  std::map<int, int> failed;
  const std::string text =
      "<Objects><Reference id=\"id77\" instanceRef=\"id999\" behavior=\"Modelling\" "
      "class=\"LX_CLASS_face\" entityID=\"4\"/></Objects>";
  EXPECT_EQ(ReadBack(m_session, text, &failed), nullptr);
  EXPECT_EQ(failed, (std::map<int, int>{{77, 3}}));
  EXPECT_TRUE(m_session->GetAllReferences().empty()) << "the failed object is destroyed";
}

TEST_F(ReferenceXML, APartReadsBackItsFieldsAndAProfileIdNamingNothingFailsIt) {
  auto* part = new Part(m_session);
  part->ObjectCreated();
  part->SetApplicationString("left bracket");
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  EXPECT_TRUE(part->Serialize(out));
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  part->Destroy();
  EXPECT_NE(text.find("<InteractionPart"), std::string::npos) << text;

  for (bool broken : {false, true}) {
    SCOPED_TRACE(broken);
    const std::string input =
        broken ? "<Objects><InteractionPart id=\"id1\" applicationString=\"left bracket\">"
                 "<Profile id=\"id4242\"/></InteractionPart></Objects>"
               : text;
    SnapshotXMLIO in("ZEMXML", false, false);
    ASSERT_TRUE(in.BeginElement("Holder", -1));
    ASSERT_TRUE(in.LoadNodeFromString(input.c_str(), "Objects"));
    ASSERT_TRUE(in.BeginElement("Objects", -1));
    Part* read = Part::CreateFromXML(m_session, in);
    EXPECT_EQ(read == nullptr, broken);
    EXPECT_EQ(m_session->GetParts().size(), broken ? 0u : 1u);
    if (read == nullptr) continue;
    EXPECT_STREQ(read->GetApplicationString(), "left bracket");
    EXPECT_TRUE(read->GetParentBodies().empty());
    read->Destroy();
  }
}

}  // namespace
}  // namespace modeltest
