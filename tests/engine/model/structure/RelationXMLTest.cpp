// Relations written to and read from snapshot text in their session: the full element read
// back into an equal relation with its bindings, what is left out, the enumeration texts, the
// failures that stop a read, and the unbound form of the non-persistent object manager.
#include "RelationTestSupport.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Only the first match is replaced. If the text is absent, the expectation fails but the text
// comes back unchanged, so the test goes on and may report further mismatches that follow from
// this one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The quotes belong to the result: without them a search for id12 would also hit the start of
// id123, and a replacement would leave the rest of the longer number behind.
std::string Id(const TaggedEntity* object) {
  return "\"id" + std::to_string(object->GetEntityId()) + "\"";
}

class RelationXML : public RelationSessionTest {
 protected:
  // The element is written inside "Objects" because Open steps down to that level before a read.
  // The non-persistent form takes the relation's own interaction as an argument.
  static std::string Written(Relation* relation, bool persistent = true) {
    SnapshotXMLIO out("ZEMXML", false, false);
    EXPECT_TRUE(out.BeginElement("Objects", -1));
    EXPECT_TRUE(persistent ? relation->Serialize(out)
                           : relation->SerializeNonPersistent(relation->GetInteraction(), out));
    out.EndElement(true, true);
    std::string text;
    out.GetXMLString(text);
    return text;
  }
  // The reader stands on "Objects".
  static void Open(SnapshotXMLIO& in, const std::string& text) {
    // Fatal assertions need a function that returns void, which is why Read, returning a pointer,
    // leaves these steps to Open. A failure here ends Open alone; Read still goes on to its create
    // call.
    ASSERT_TRUE(in.LoadNodeFromString(text.c_str(), "ZEMXML"));
    ASSERT_TRUE(in.BeginElement("ZEMXML", -1));
    ASSERT_TRUE(in.BeginElement("Objects", -1));
  }
  // The reader is passed in by the caller so that its id map can be examined after the read.
  Relation* Read(const std::string& text, SnapshotXMLIO& in) {
    Open(in, text);
    return Relation::CreateFromXML(m_session, in);
  }
};

TEST_F(RelationXML, AFullRelationReadsBackEqualWithItsBindings) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  Reference* support = m_refs[2];
  Relation* binder = Make(ZEM::RelationTypeParallel, {m_refs[3], m_refs[4]});
  Relation* relation = Make(ZEM::RelationTypeTangent, {a, b});
  relation->SetApplicationString("host text");
  relation->SetRelationSubtype(b, ZEM::RelationSubtypeAxis, false);
  relation->SetReferenceSense(a, false, false);
  Relation::EndData data;
  data.bindingObjects = {binder};
  // b is both one of the relation's two references and a supporting reference on the end of a, so
  // the bindings checked further down cover a reference that is named twice.
  data.supportingBehaviours = {{support, kMaybe}, {b, kMoving}};
  relation->SetEndData(a, data);
  const std::vector<double> point{1.5, -2.25, 1e-9};
  relation->SetReferenceHelpData(b, ZEM::ReferenceHelpDataTypePosition, &point);
  relation->SetValue(12.345678901234567);  // after the help data, which re-measures

  const std::string text = Written(relation);
  EXPECT_TRUE(Has(text, "relationType=\"RelationTypeTangent\"")) << text;
  EXPECT_TRUE(Has(text, "subType=\"RelationSubtypeAxis\""));
  EXPECT_TRUE(Has(text, "behaviour=\"RelationEndBehaviourTypePotentiallyFixed\""));
  EXPECT_TRUE(Has(text, "ReferenceHelpDataType=\"ReferenceHelpDataTypePosition\""));

  // The original goes before the read, so that the bindings and the session entry counted below
  // come from the relation that was read.
  relation->Destroy();
  SnapshotXMLIO in("ZEMXML", false, false);
  Relation* read = Read(text, in);
  ASSERT_NE(read, nullptr);
  // An empty map means no failure was noted; the test of unknown ids shows the entries a failed
  // read leaves.
  EXPECT_TRUE(in.GetIdMap().empty());
  EXPECT_EQ(Written(read), text) << "written again, the same text";
  // Sixteen digits give 12.34567890123457, about 3e-15 away from the value set, so the tolerance
  // of 1e-14 covers the rounding while a lost digit would still show.
  EXPECT_NEAR(read->GetValue(), 12.345678901234567, 1e-14) << "16 significant digits";
  EXPECT_FALSE(read->GetReferenceSense(a));
  EXPECT_TRUE(read->GetReferenceSense(b));
  EXPECT_EQ(std::count(m_session->GetRelations().begin(), m_session->GetRelations().end(), read),
            1);
  // One binding is expected for b as well, although it is named both as a reference and as a
  // support.
  for (Reference* reference : {a, b, support}) EXPECT_EQ(Bindings(reference, read), 1);
  EXPECT_TRUE(binder->IsBoundToRelation(read));
  int type = 0;
  std::vector<double> values;
  read->GetReferenceHelpData(b, type, values);
  // The comparison is exact: 1.5, -2.25 and 1e-9 have short decimal forms that rounding to sixteen
  // digits does not change.
  EXPECT_EQ(values, point);
}

TEST_F(RelationXML, AnOffsetKeepsItsAlignment) {
  // Bound without measuring: offsets are measured on the model.
  Relation* offset = Relation::TestCreateInvalid(0, m_session, ZEM::RelationTypeOffset, 2.5,
                                                 m_refs[0], m_refs[1], nullptr);
  offset->RegisterWithInteraction();
  offset->SetAlignment(ZEM::AlignmentTypeOpposed);
  const std::string text = Written(offset);
  EXPECT_TRUE(Has(text, "alignmentType=\"AlignmentTypeOpposed\"")) << text;
  offset->Destroy();
  SnapshotXMLIO in("ZEMXML", false, false);
  Relation* read = Read(text, in);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetAlignment(), ZEM::AlignmentTypeOpposed);
  EXPECT_EQ(read->GetValue(), 2.5);
}

TEST_F(RelationXML, OnlyWhatIsThereIsWrittenAndMissingTextsReadAsDefaults) {
  Relation* relation = Make(ZEM::RelationTypeCoincident, {m_refs[0], m_refs[1]});
  // The alignment is set on purpose: without it, the missing attribute checked below would prove
  // nothing about relations that are not offsets.
  relation->SetAlignment(ZEM::AlignmentTypeAligned);
  const std::string text = Written(relation);
  for (const char* absent : {"alignmentType", "<EndData", "<ReferenceHelpData", "<BindingObject"})
    EXPECT_FALSE(Has(text, absent)) << absent;

  // The text was taken before this call, so the lean form built from it further down has no end
  // data.
  relation->SetEndData(m_refs[0], Supports({{m_refs[2], kFixed}}));
  EXPECT_FALSE(Has(Written(relation), "<BindingObject")) << "a record without binders";
  relation->Destroy();

  // The lean text has the type without its prefix and in lower case, and lacks the first
  // referenceSense. Replaced touches one match per call, so any later sense stays.
  const std::string lean = Replaced(
      Replaced(text, "relationType=\"RelationTypeCoincident\"", "relationType=\"coincident\""),
      "referenceSense=\"true\"", "");
  SnapshotXMLIO in("ZEMXML", false, false);
  Relation* read = Read(lean, in);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetType(), ZEM::RelationTypeCoincident);
  EXPECT_EQ(read->GetAlignment(), ZEM::AlignmentTypeCurrent) << "read only for offsets";
  EXPECT_TRUE(read->GetReferenceSense(m_refs[0]));

  // The rows cover the full name, the name without its prefix and other letter cases. An unknown
  // or empty text gives the fixed type instead of an error.
  const struct {
    const char* text;
    ZEM::RelationType type;
  } rows[] = {
      {"RelationTypeOffset", ZEM::RelationTypeOffset},
      {"Offset", ZEM::RelationTypeOffset},
      {"relationtypeoffset", ZEM::RelationTypeOffset},
      {"MIDPOINT", ZEM::RelationTypeMidPoint},
      {"Sideways", ZEM::RelationTypeFixed},
      {"", ZEM::RelationTypeFixed},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Relation::GetTypeFromString(row.text), row.type) << row.text;
  EXPECT_EQ(Relation::GetEndBehaviourFromString("fixed"), kFixed);
  EXPECT_EQ(Relation::GetSubtypeFromString("Nowhere"), ZEM::RelationSubtypeBoundary);
}

TEST_F(RelationXML, AnUnknownIdStopsTheReadAndLeavesNothingBound) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  // The binder stands on other faces than a and b, so the user list of a can be expected to be
  // empty after a failed read.
  Relation* binder = Make(ZEM::RelationTypeParallel, {m_refs[3], m_refs[4]});
  Relation* relation = Make(ZEM::RelationTypeCoincident, {a, b});
  Relation::EndData data;
  data.bindingObjects = {binder};
  relation->SetEndData(a, data);
  const std::string text = Written(relation);
  const int id = relation->GetEntityId();
  relation->Destroy();

  // The key in the id map depends on the failure. An unknown reference is noted under the
  // relation's own id with code 4, a bad binder under the id it names with code 19. The last row
  // names an id that exists but belongs to a reference, which is refused like an unknown one.
  const struct {
    std::string from, to;
    int idInMap, code;
  } rows[] = {
      {"referenceRef=" + Id(b), "referenceRef=\"id99999\"", id, 4},
      {"objectRef=" + Id(binder), "objectRef=\"id99998\"", 99998, 19},
      {"objectRef=" + Id(binder), "objectRef=" + Id(a), a->GetEntityId(), 19},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.to);
    const size_t before = m_session->GetRelations().size();
    SnapshotXMLIO in("ZEMXML", false, false);
    EXPECT_EQ(Read(Replaced(text, row.from, row.to), in), nullptr);
    EXPECT_EQ(in.GetIdMap(), (std::map<int, int>{{row.idInMap, row.code}}));
    EXPECT_EQ(m_session->GetRelations().size(), before);
    std::vector<Object*> users;
    a->GetObjects(users);
    EXPECT_TRUE(users.empty()) << "the half-read relation was unbound";
    EXPECT_TRUE(binder->GetBoundRelations().empty());
  }
}

TEST_F(RelationXML, TheNonPersistentFormBindsNothingAndListsTheBoundRelations) {
  Reference* a = m_refs[0];
  Relation* relation = Make(ZEM::RelationTypeCoincident, {a, m_refs[1]});
  Relation* holder = Make(ZEM::RelationTypeParallel, {m_refs[3], m_refs[4]});
  Relation::EndData data;
  // Here the relation under test is the binder: the holder names it in its end data, so its own
  // text has to list the holder.
  data.bindingObjects = {relation};
  holder->SetEndData(m_refs[3], data);
  // The relation does get help data, so its absence from the text below comes from the
  // non-persistent form and not from there being none.
  relation->SetReferenceHelpData(a, ZEM::ReferenceHelpDataTypeParameter, nullptr);
  const std::string text = Written(relation, false);
  EXPECT_TRUE(Has(text, "<BoundToObject objectRef=" + Id(holder))) << text;
  EXPECT_FALSE(Has(text, "<ReferenceHelpData"));

  SnapshotXMLIO in("ZEMXML", false, false);
  Open(in, text);
  // The original is still alive here, so the copy exists beside it and shares its references
  // without being among their users.
  Relation* copy = Relation::CreateNonPersistentFromXML(m_session, in);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetInteraction(), nullptr);
  EXPECT_EQ(copy->GetReferences(), relation->GetReferences());
  EXPECT_EQ(copy->GetBoundRelations(), std::vector<Relation*>{holder});
  EXPECT_EQ(Bindings(a, copy), 0);
  EXPECT_EQ(std::count(m_session->GetRelations().begin(), m_session->GetRelations().end(), copy),
            0);
  copy->Destroy();
}

}  // namespace
}  // namespace modeltest
