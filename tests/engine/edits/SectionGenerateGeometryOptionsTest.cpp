// The section geometry options in a snapshot: generate-geometry options with faces and
// add-geometry options with the block as part body come back with their use, their faces (by
// identifier, on the loaded body) and their body; a body that does not resolve ends the load.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/StaticData.h>

#include <string>
#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "model/objects/Instance.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class SectionGenerateGeometryOptionsTest : public SessionTest {
 protected:
  // The instance brings the block into the session, which gives the faces and part bodies of the
  // options a session body to refer to when the snapshot is written.
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::BlockWithHole(10, 20, 30, 2);
    ASSERT_NE(m_block, 0);
    Instance::Create(m_session, ZEMBody(m_block), nullptr);
  }
  std::string Saved() {
    SnapshotXMLIO out("Interaction", true, false);
    XMLData data;
    EXPECT_TRUE(data.SaveToXML(m_session, out));
    std::string text;
    out.GetXMLString(text);
    return text;
  }
  // Returns null when the reader gives up; otherwise the caller has to destroy the session it
  // gets. Parsing the text is checked on its own, so a null from well-formed text means that its
  // content was refused.
  Interaction* Loaded(const std::string& text) {
    SnapshotXMLIO in("Interaction", true, false);
    EXPECT_TRUE(in.LoadNodeFromString(text.c_str(), "Interaction"));
    XMLData data;
    return data.CreateInteractionFromXML(m_session->GetVersion(), in, true, nullptr, nullptr);
  }
  // Collects the options by walking all tagged entities of the session. They come in the order of
  // the tag map, so callers with more than one must tell them apart by object type.
  static std::vector<SectionGenerateGeometryOptions*> OptionsOf(Interaction* session) {
    std::vector<SectionGenerateGeometryOptions*> out;
    for (const auto& [tag, entity] : session->GetTagManager()->GetTags())
      if (auto* options = dynamic_cast<SectionGenerateGeometryOptions*>(entity))
        out.push_back(options);
    return out;
  }

  int32_t m_block = 0;
};

TEST_F(SectionGenerateGeometryOptionsTest, BothUsesComeBackFromTheSnapshot) {
  const std::vector<int32_t> faces = fx::Faces(m_block);
  auto* generate = new SectionGenerateGeometryOptions(m_session, false);
  // A repeated face is kept, so three faces are stored, while the repeated part body below is
  // stored once. The face count of 3 in the text and the positions compared after loading depend
  // on this.
  generate->SetFaces({faces[2], faces[0], faces[2]});
  auto* add = new SectionGenerateGeometryOptions(m_session, true);
  add->SetPartBodies({ZEMBody(m_block), ZEMBody(m_block)});
  ASSERT_EQ(add->GetPartBodies().size(), 1u);
  EXPECT_EQ(add->GetObjectType(), ZEM::ObjectTypeSectionAddGeometryOptions);

  const std::string text = Saved();
  EXPECT_NE(text.find("usage=\"GenerateGeometry\""), std::string::npos) << text;
  EXPECT_NE(text.find("usage=\"AddGeometry\""), std::string::npos);
  EXPECT_NE(text.find("faceCount=\"3\""), std::string::npos);
  Interaction* loaded = Loaded(text);
  ASSERT_NE(loaded, nullptr) << text;
  const std::vector<SectionGenerateGeometryOptions*> read = OptionsOf(loaded);
  ASSERT_EQ(read.size(), 2u);
  // Either of the two may come first, so the object type decides which is which.
  const SectionGenerateGeometryOptions* readGenerate =
      read[0]->GetObjectType() == ZEM::ObjectTypeSectionGenerateGeometryOptions ? read[0] : read[1];
  const SectionGenerateGeometryOptions* readAdd = readGenerate == read[0] ? read[1] : read[0];
  EXPECT_EQ(readAdd->GetObjectType(), ZEM::ObjectTypeSectionAddGeometryOptions);
  LXUtils lx;
  ASSERT_EQ(readGenerate->GetFaces().size(), 3u);
  // The loaded faces belong to another body and have other tags, so they are compared by
  // identifier. Going position by position also checks that the order and the repeated face
  // survive.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(lx.EntityAskIdentifier(readGenerate->GetFaces()[i]),
              lx.EntityAskIdentifier(generate->GetFaces()[i]));
  ASSERT_EQ(readAdd->GetPartBodies().size(), 1u);
  // The part body must be the one loaded with the snapshot, not the block of the session that was
  // saved.
  EXPECT_NE(readAdd->GetPartBodies().front().GetTag(), m_block);
  EXPECT_TRUE(readAdd->GetPartBodies().front().IsValid());
  EXPECT_TRUE(readGenerate->GetPartBodies().empty());
  loaded->Destroy();
}

TEST_F(SectionGenerateGeometryOptionsTest, AnUnresolvedBodyOrAMissingUseReadsAsItShould) {
  auto* add = new SectionGenerateGeometryOptions(m_session, true);
  add->SetPartBodies({ZEMBody(m_block)});
  const std::string text = Saved();
  const size_t at = text.find("bodyIndex=\"");
  ASSERT_NE(at, std::string::npos) << text;
  std::string spoiled = text;
  // The digits are put in front of the index already there, so an index of 1 would become 771,
  // which matches no body in the snapshot.
  spoiled.replace(at, std::string("bodyIndex=\"").size(), "bodyIndex=\"77");
  EXPECT_EQ(Loaded(spoiled), nullptr) << "an unresolved body ends the load";

  std::string unused = text;
  const size_t usage = unused.find(" usage=\"AddGeometry\"");
  ASSERT_NE(usage, std::string::npos);
  // The space before the attribute is removed with it, and the rest of the element stays well
  // formed.
  unused.erase(usage, std::string(" usage=\"AddGeometry\"").size());
  Interaction* loaded = Loaded(unused);
  ASSERT_NE(loaded, nullptr) << unused;
  const std::vector<SectionGenerateGeometryOptions*> read = OptionsOf(loaded);
  ASSERT_EQ(read.size(), 1u);
  // The options were saved with the add-geometry use. Without the attribute they come back as
  // generate-geometry options instead of ending the load.
  EXPECT_EQ(read[0]->GetObjectType(), ZEM::ObjectTypeSectionGenerateGeometryOptions);
  loaded->Destroy();
}

// Compared by their faces and the number of their part bodies, whatever the bodies are.
TEST_F(SectionGenerateGeometryOptionsTest, ComparedByFacesAndTheNumberOfBodies) {
  const int32_t other = fx::Block(5, 5, 5, fx::Vec(100, 0, 0));
  const std::vector<int32_t> faces = fx::Faces(m_block);
  auto& a = *new SectionGenerateGeometryOptions(m_session, false);
  auto& b = *new SectionGenerateGeometryOptions(m_session, false);
  a.SetPartBodies({ZEMBody(m_block)});
  b.SetPartBodies({ZEMBody(other)});
  // The two part bodies are different blocks, yet the options compare equal because each holds one
  // body.
  EXPECT_EQ(a.Compare(&b, TaggedEntity::CompareModeByContent), 0);
  a.SetFaces({faces[0]});
  EXPECT_NE(a.Compare(&b, TaggedEntity::CompareModeByContent), 0);
  // Both now hold one face, but not the same one. Unlike the part bodies, faces are compared one
  // by one and not just counted.
  b.SetFaces({faces[1]});
  EXPECT_NE(a.Compare(&b, TaggedEntity::CompareModeByContent), 0);
  b.SetFaces({faces[0]});
  EXPECT_EQ(a.Compare(&b, TaggedEntity::CompareModeByContent), 0);
  // With the faces equal again, one body against none is the only difference left.
  b.SetPartBodies({});
  EXPECT_NE(a.Compare(&b, TaggedEntity::CompareModeByContent), 0);
  auto& copy = *new SectionGenerateGeometryOptions(m_session, false);
  a.CopyTo(copy);
  EXPECT_EQ(copy.GetFaces(), a.GetFaces());
  EXPECT_EQ(copy.GetPartBodies().size(), 1u);
}

// With only the alternate-entities callback set, the live faces are replaced by their
// alternates, every returned list in order, and the part bodies stay.
TEST_F(SectionGenerateGeometryOptionsTest, AlternatesReplaceTheFacesOnly) {
  const std::vector<int32_t> faces = fx::Faces(m_block);
  auto& options = *new SectionGenerateGeometryOptions(m_session, false);
  // The middle tag stands for a face that is not live. It must be left out before the callback is
  // asked, so no alternate for it appears in the result.
  options.SetFaces({faces[0], 987654, faces[1]});
  options.SetPartBodies({ZEMBody(m_block)});
  // The callback answers two tags for each face, the negated one and the face itself. A swap that
  // took just the first of each list, or mixed up their order, would therefore fail the comparison
  // below.
  ZEM::StaticData::SetGetAlternateEntitiesCallback(
      [](ZEM::Array<int>& entities, int kernelClass, ZEM::Array<ZEM::Array<int>>& answer) {
        EXPECT_EQ(kernelClass, LX_CLASS_face);
        for (int i = 0; i < entities.GetSize(); ++i) {
          ZEM::Array<int> list;
          list.Add(-entities.GetAt(i));
          list.Add(entities.GetAt(i));
          answer.Add(list);
        }
      });
  options.SwapToAlternate();
  // The callback is static and would stay in force for later tests, so it is cleared right after
  // the swap.
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  // Two live faces with two alternates each give four entries, taken as the callback returned
  // them.
  EXPECT_EQ(options.GetFaces(), (std::vector<int32_t>{-faces[0], faces[0], -faces[1], faces[1]}));
  ASSERT_EQ(options.GetPartBodies().size(), 1u);
  EXPECT_EQ(options.GetPartBodies().front().GetTag(), m_block);
}

}  // namespace
}  // namespace modeltest
