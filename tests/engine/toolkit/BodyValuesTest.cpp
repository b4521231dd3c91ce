// Body queries and operations of ZEMBody on real bodies, construction bodies included.
#include <map>

#include "ToolkitTestSupport.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;
using zem::fixtures::Block;

class BodyValues : public ToolkitTest {};

TEST_F(BodyValues, OwnersOfEntities) {
  const ZEMBody body(Block());
  const std::vector<int> faces = zem::fixtures::Faces(body.GetTag());
  const std::vector<int> edges = zem::fixtures::Edges(body.GetTag());
  const std::vector<int> vertices = zem::fixtures::Vertices(body.GetTag());
  EXPECT_EQ(GetOwningBodyTag(faces[0]), body.GetTag());
  EXPECT_EQ(GetOwningBodyTag(edges[0]), body.GetTag());
  EXPECT_EQ(GetOwningBodyTag(vertices[0]), body.GetTag());
  EXPECT_EQ(ZEMBody::FromEntity(faces[2]), body);
  const std::vector<int> loops = zem::fixtures::Loops(faces[0]);
  // Faces, edges and vertices lead to their body, but a loop or a fin gives 0 even though it
  // belongs to one of the body's faces. Code that holds a loop has to start from its face instead.
  EXPECT_EQ(GetOwningBodyTag(loops[0]), 0);
  EXPECT_EQ(GetOwningBodyTag(zem::fixtures::Fins(loops[0])[0]), 0);
  EXPECT_FALSE(ZEMBody::FromEntity(999999).IsValid());

  // An attribute is followed to its owner.
  LX_TAG_t attdef = 0;
  const int ownerClasses[] = {LX_CLASS_face};
  const int fieldTypes[] = {5901};
  const char* fieldNames[] = {"n"};
  LX_ATTDEF_sf_t sf{"TEST/OWNER", 5801, 1, ownerClasses, 1, fieldTypes, fieldNames, 0};
  ASSERT_EQ(LX_ATTDEF_create_2(&sf, &attdef), 0);
  LX_TAG_t attrib = 0;
  // The attribute sits on a face, so finding its body takes two steps: from the attribute to the
  // face, then from the face to the block.
  ASSERT_EQ(LX_ATTRIB_create_empty(faces[0], attdef, &attrib), 0);
  EXPECT_EQ(GetOwningBodyTag(attrib), body.GetTag());
  EXPECT_NE(GetEntityPartition(body.GetTag()), 0);
}

TEST_F(BodyValues, KindsAndFailureValues) {
  const ZEMBody body(Block());
  EXPECT_TRUE(body.IsBody());
  EXPECT_TRUE(IsLiveEntity(body));
  EXPECT_EQ(body.GetType(), 5601);
  EXPECT_TRUE(body.IsOfType5601());
  EXPECT_FALSE(body.IsOfType5602());
  const ZEMBody sheet(zem::fixtures::Sheet(false));
  EXPECT_TRUE(sheet.IsOfType5602());
  EXPECT_TRUE(IsBodyOfType5602(sheet.GetTag()));
  // Compares the query with its own meaning, a region count of one, instead of a fixed answer, so
  // it holds whatever number of regions the fixture sheet has.
  EXPECT_EQ(sheet.IsOfType5602WithOneRegion(kVersion), sheet.GetRegions(kVersion, nullptr) == 1);
  const ZEMBody wire(zem::fixtures::LWire());
  EXPECT_TRUE(wire.IsOfType5604());
  const ZEMBody dead(999999);
  // A dead tag gives plain values and no error: type 5603, false from the kind queries, and 0 for
  // counts and first entities. A live tag of the wrong class, such as the face below, is likewise
  // simply not a body of type 5602.
  EXPECT_EQ(dead.GetType(), 5603);
  EXPECT_FALSE(dead.IsOfType5604());
  EXPECT_FALSE(dead.IsBody());
  EXPECT_FALSE(dead.IsConstruction(kVersion));
  EXPECT_FALSE(IsBodyOfType5602(zem::fixtures::Faces(body.GetTag())[0]));
  EXPECT_EQ(dead.GetFaces(kVersion, nullptr), 0);
  EXPECT_EQ(dead.GetFirstEdge(), 0);
}

TEST_F(BodyValues, ListsIncludeConstructionBodiesAfterTheOwnEntities) {
  const ZEMBody body(Block());
  const ZEMBody first(Block(1, 1, 1, zem::fixtures::Vec(50, 0, 0)));
  const ZEMBody second(zem::fixtures::SolidCylinder());
  // The order of adding does not matter for the counts, but both bodies must be attached before
  // the queries below: a block brings 6 faces and 12 edges, the cylinder 3 faces and 2 edges.
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, body.GetTag(), first.GetTag(), nullptr), 0);
  ASSERT_EQ(KWMUtils::BodyAddConstruction(kVersion, body.GetTag(), second.GetTag(), nullptr), 0);

  std::vector<int32_t> faces{-1};
  // Six own faces, six from the small block and three from the cylinder make 15; with the seeded
  // -1 the list holds 16. The body's own faces fill positions 1 to 6, and passing true as the
  // third argument leaves the constructions out.
  EXPECT_EQ(body.GetFaces(kVersion, &faces), 6 + 6 + 3);
  ASSERT_EQ(faces.size(), 16u) << "appends";
  const std::vector<int> own = zem::fixtures::Faces(body.GetTag());
  EXPECT_EQ(std::vector<int32_t>(faces.begin() + 1, faces.begin() + 7), own);
  EXPECT_EQ(body.GetFaces(kVersion, nullptr, true), 6);
  EXPECT_EQ(body.GetEdges(kVersion, nullptr), 12 + 12 + 2);
  EXPECT_EQ(first.GetFaces(kVersion, nullptr), 6) << "a construction body has none of its own";
  EXPECT_TRUE(first.IsConstruction(kVersion));
  EXPECT_FALSE(body.IsConstruction(kVersion));

  // GetOwnFaces treats its list differently from GetFaces. A dead body leaves the 42 in place,
  // while a live one replaces it with its own six faces and ignores constructions.
  std::vector<int32_t> kept{42};
  EXPECT_EQ(ZEMBody(999999).GetOwnFaces(kept), 0);
  EXPECT_EQ(kept, std::vector<int32_t>{42});
  EXPECT_EQ(body.GetOwnFaces(kept), 6);
  EXPECT_EQ(kept, own);

  std::set<int32_t> set;
  EXPECT_EQ(body.AddFacesToSet(kVersion, set), 15);
  EXPECT_EQ(set.size(), 15u);
  std::vector<int32_t> cylindrical;
  // The block has no cylindrical face, so the single hit is the side of the attached cylinder:
  // this query searches construction bodies too.
  EXPECT_EQ(body.GetCylindricalFacesAndGeoms(kVersion, cylindrical), 1);

  // Owners through constructions, with a cache that spares the second question.
  std::map<int32_t, int32_t> cache;
  EXPECT_EQ(ResolveConstructionBody(first, kVersion, &cache, nullptr), body);
  EXPECT_EQ(ResolveConstructionBody(body, kVersion, &cache, nullptr), body);
  EXPECT_EQ(cache[body.GetTag()], body.GetTag());
  {
    // The log starts only after the cache holds the entry for this body. A correct answer with no
    // KWM_BODY_is_construction call can therefore have come only from the cache.
    ToolkitCallLog log;
    EXPECT_EQ(ResolveConstructionBody(body, kVersion, &cache, nullptr), body);
    log.Stop();
    EXPECT_EQ(log.Count("KWM_BODY_is_construction"), 0);
  }
  const int constructionFace = zem::fixtures::Faces(first.GetTag())[0];
  EXPECT_EQ(ZEMBody::FromEntityResolvingConstructions(kVersion, constructionFace, nullptr, nullptr),
            body);
  // Bodies with constructions are neither copied nor copied from.
  EXPECT_FALSE(body.Copy(kVersion).IsValid());
  EXPECT_FALSE(first.Copy(kVersion).IsValid());
}

TEST_F(BodyValues, IdentifiersFindEntities) {
  const ZEMBody body(Block());
  const int face = zem::fixtures::Faces(body.GetTag())[3];
  int identifier = 0;
  // The identifier is asked from the kernel because it is a separate number from the tag; the
  // searches take the identifier and answer with the tag, or 0 when none matches.
  ASSERT_EQ(LX_ENTITY_ask_identifier(face, &identifier), 0);
  EXPECT_EQ(body.FindFaceByIdent(identifier), face);
  EXPECT_EQ(FindEntityByIdent(body, LX_CLASS_face, identifier), face);
  EXPECT_EQ(body.FindFaceByIdent(987654), 0);
  // Toolkit items are searched as groups.
  int feature = 0;
  const int topols[] = {face};
  const int labels[] = {0};
  ASSERT_EQ(KWM_TOPOL_make_feat(1, topols, labels, 0, 3, nullptr, &feature), 0);
  int featureIdentifier = 0;
  ASSERT_EQ(LX_ENTITY_ask_identifier(feature, &featureIdentifier), 0);
  EXPECT_EQ(FindEntityByIdent(body, KWM_CLASS_feat, featureIdentifier), feature);
}

TEST_F(BodyValues, CopyDeleteAndMinimumBodies) {
  ZEMBody body(Block());
  const ZEMBody copy = body.Copy(kVersion);
  ASSERT_TRUE(copy.IsValid());
  EXPECT_NE(copy, body);
  EXPECT_EQ(copy.GetFaces(kVersion, nullptr), 6);

  ZEMBody null;
  ZEM::ResultType error = ZEM::ResultTypeObjectNotFound;
  EXPECT_FALSE(null.Delete(kVersion, &error));
  EXPECT_EQ(error, ZEM::ResultTypeObjectNotFound);
  // Saved beforehand because a successful Delete empties the handle, and the tag is needed to show
  // that the body itself is gone.
  const int tag = body.GetTag();
  EXPECT_TRUE(body.Delete(kVersion, &error));
  EXPECT_FALSE(body.IsValid());
  EXPECT_FALSE(ZEMBody(tag).IsBody());
  // A second handle on the deleted tag. Deleting it fails with Failure, not the ObjectNotFound
  // that the null body gives, and the tag stays: only a successful delete clears the handle.
  ZEMBody dead(tag);
  EXPECT_FALSE(dead.Delete(kVersion, &error));
  EXPECT_EQ(error, ZEM::ResultTypeFailure);
  EXPECT_EQ(dead.GetTag(), tag);

  const ZEMBody cylinder =
      ZEMBody::CreateSolidCylinder(Vec(0, 0, 0), Vec(0, 0, 1), Vec(1, 0, 0), 2.0, 5.0);
  ASSERT_TRUE(cylinder.IsValid());
  // The side and the two end caps.
  EXPECT_EQ(cylinder.GetFaces(kVersion, nullptr), 3);

  LX_LINE_sf_t line{LX_AXIS1_sf_t{zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(1, 0, 0)}};
  LX_TAG_t curve = 0;
  ASSERT_EQ(LX_LINE_create(&line, &curve), 0);
  const ZEMBody minimum = ZEMBody::MakeMinimumBodyWithGeom(curve);
  ASSERT_TRUE(minimum.IsValid());
  std::vector<int32_t> geoms;
  EXPECT_TRUE(minimum.GetGeoms(kVersion, geoms));
  EXPECT_EQ(geoms, std::vector<int32_t>{curve});
  EXPECT_FALSE(ZEMBody::MakeMinimumBodyWithGeoms({}).IsValid());

  LX_POINT_sf_t point{zem::fixtures::Vec(1, 2, 3)};
  LX_TAG_t p = 0;
  ASSERT_EQ(LX_POINT_create(&point, &p), 0);
  EXPECT_TRUE(MakeMinimumBodyFromPoint(p).IsValid());
}

TEST_F(BodyValues, OffsetsGoBackToTheMarkWhenTheToolkitFails) {
  const ZEMBody body(Block());
  const std::vector<int> faces = zem::fixtures::Faces(body.GetTag());
  // A description of the untouched body, compared again at the end to show that the failed offset
  // left no trace.
  const std::string before = zem::fixtures::Describe(body.GetTag());
  ZEM::ResultType error = ZEM::ResultTypeSuccess;
  ToolkitCallLog log;
  // Only aligned offsets: one run of that kind. The toolkit refuses an offset of zero.
  EXPECT_FALSE(MakeBodyOffsets(body, kVersion, {{faces[0]}}, {{faces[1]}}, {0.0}, {50503}, {51121},
                               1e-6, 1e-3, &error));
  log.Stop();
  EXPECT_EQ(error, KWMUtils::ResultFromKWMError(KWM_ERROR_non_positive));
  EXPECT_EQ(log.Count("KWM_BODY_make_offset"), 1) << "the first batch fails, the second never runs";
  EXPECT_EQ(zem::fixtures::Describe(body.GetTag()), before);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(MakeOffsetsOfType(body, kVersion, {}, {}, {}, {}, 1e-6, 1e-3, 51120, &result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  // One pair of face lists and one code, but no distance to go with them. Lists that do not match
  // in length give Failure, whereas lists that are all empty, as above, give ObjectNotFound.
  EXPECT_FALSE(MakeOffsetsOfType(body, kVersion, {{faces[0]}}, {{faces[1]}}, {}, {50501}, 1e-6,
                                 1e-3, 51120, &result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

}  // namespace
}  // namespace toolkittest
