// Moving a body between partitions, and rolling either partition back over the
// move: the body goes back where it was and no tag lives in both.
#include "StateTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace statetest;

namespace {

// Each test starts with a block in Session's partition carrying an integer attribute and a group
// of two faces, plus an empty second partition, so a move has dependants to take along.
class ChangePartition : public Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        LX_VECTOR_t origin{{0, 0, 0}};
        ASSERT_EQ(LXT_block(10, 20, 30, &origin, &body), 0);
        int owners[] = {LX_CLASS_body, LX_CLASS_face};
        int kinds[] = {LX_ATTRIB_field_integer_c};
        const char *names[] = {"integers"};
        LX_ATTDEF_sf_t sf{"TEST/MOVE", LX_ATTDEF_class_data_c, 2, owners, 1, kinds, names, 0};
        LX_TAG_t def = 0;
        ASSERT_EQ(LX_ATTDEF_create_2(&sf, &def), 0);
        ASSERT_EQ(LX_ATTRIB_create_empty(body, def, &attrib), 0);
        int value = 7;
        ASSERT_EQ(LX_ATTRIB_set_ints(attrib, 0, 1, &value), 0);
        int n = 0;
        LX_TAG_t *faces = nullptr;
        ASSERT_EQ(LX_BODY_ask_faces(body, &n, &faces), 0);
        LX_GROUP_create_o_t o;
        ASSERT_EQ(LX_GROUP_create_from_entities(body, 2, faces, &o, &group), 0);
        LX_MEMORY_free(faces);
        ASSERT_EQ(LX_PARTITION_create_empty(&other), 0);
    }

    // Joins both descriptions, so a single string comparison catches a change in either partition
    // or an entity that shows up in both.
    std::string Both() { return Described(partition) + "|" + Described(other); }

    LX_TAG_t PartitionOf(LX_TAG_t t)
    {
        LX_TAG_t p = 0;
        EXPECT_EQ(LX_ENTITY_ask_partition(t, &p), 0);
        return p;
    }

    LX_TAG_t body = 0, attrib = 0, group = 0, other = 0;
};

TEST_F(ChangePartition, MovesEverythingAndEitherRollTakesItBack)
{
    LX_TAG_t markA = Mark(partition), markB = Mark(other);
    std::string before = Both();
    std::string bodyText = Described(body);
    ASSERT_EQ(LX_BODY_change_partition(body, other), 0);
    for (LX_TAG_t t : {body, attrib, group})
        EXPECT_EQ(PartitionOf(t), other) << t;
    // Only the partition differs in the body's description.
    auto withoutPartition = [](std::string text, LX_TAG_t p) {
        // The spaces around the key keep partition 5 from matching inside partition=57. Erasing
        // one character less than the key leaves the closing space, so "a partition=5 b" becomes
        // "a b" and the neighbouring words stay apart.
        std::string key = " partition=" + std::to_string(p) + " ";
        for (size_t at; (at = text.find(key)) != std::string::npos;)
            text.erase(at, key.size() - 1);
        return text;
    };
    EXPECT_EQ(withoutPartition(Described(body), other), withoutPartition(bodyText, partition));
    EXPECT_EQ(LXT_validate(body, nullptr), 0);
    EXPECT_EQ(Described(partition).find("class=5006"), std::string::npos);
    std::string after = Both();
    ASSERT_NE(after, before);

    // The marks' lists: gone from the source, new in the target.
    Lists a, b;
    // The second pair of marks records the moved state. It must be taken before the first roll
    // back, because the loop below rolls forward to these marks.
    LX_TAG_t afterA = Mark(partition, &a), afterB = Mark(other, &b);
    EXPECT_TRUE(std::count(a.deleted.begin(), a.deleted.end(), body));
    EXPECT_TRUE(std::count(b.created.begin(), b.created.end(), body));
    EXPECT_FALSE(std::count(a.modified.begin(), a.modified.end(), body));

    // Either side alone undoes the move; the other side's roll then changes nothing.
    for (bool sourceFirst : {true, false}) {
        SCOPED_TRACE(sourceFirst ? "source first" : "target first");
        // This single roll has to restore both partitions. The roll of the other side comes after
        // the comparison, so it cannot hide a half undone move.
        ASSERT_EQ(Goto(sourceFirst ? markA : markB), 0);
        EXPECT_EQ(Both(), before);
        EXPECT_EQ(PartitionOf(body), partition);
        ASSERT_EQ(Goto(sourceFirst ? markB : markA), 0);
        EXPECT_EQ(Both(), before);
        // Forward again on both sides: moved as before.
        ASSERT_EQ(Goto(afterA), 0);
        ASSERT_EQ(Goto(afterB), 0);
        EXPECT_EQ(Both(), after);
        EXPECT_EQ(PartitionOf(body), other);
    }
    LX_ENTITY_delete(1, &body);
}

TEST_F(ChangePartition, ABodyMadeAfterTheSourceMarkStaysWhereItMoved)
{
    // The mark is older than the fresh block, so the state it stands for does not contain that
    // body. Rolling the source there must not pull the body out of the target or delete it.
    LX_TAG_t markA = Mark(partition);
    LX_VECTOR_t origin{{50, 0, 0}};
    LX_TAG_t fresh = 0;
    ASSERT_EQ(LXT_block(1, 2, 3, &origin, &fresh), 0);
    ASSERT_EQ(LX_BODY_change_partition(fresh, other), 0);
    std::string target = Described(other);
    ASSERT_EQ(Goto(markA), 0);
    EXPECT_EQ(Described(other), target);
    EXPECT_EQ(PartitionOf(fresh), other);
    EXPECT_EQ(LXT_validate(fresh, nullptr), 0);
    LX_ENTITY_delete(1, &fresh);
    LX_ENTITY_delete(1, &body);
}

TEST_F(ChangePartition, BadInputAnswersACodeAndChangesNothing)
{
    LX_TAG_t mark = Mark(partition);
    std::string before = Both();
    int n = 0;
    LX_TAG_t *faces = nullptr;
    ASSERT_EQ(LX_BODY_ask_faces(body, &n, &faces), 0);
    // One live face tag serves twice below, as a body of the wrong class and as a partition of the
    // wrong class.
    LX_TAG_t face = faces[0];
    LX_MEMORY_free(faces);
    // Creating and deleting a partition yields a tag that was once valid, which must answer
    // not_entity like a tag that was never handed out.
    LX_TAG_t dead = 0;
    ASSERT_EQ(LX_PARTITION_create_empty(&dead), 0);
    ASSERT_EQ(LX_PARTITION_delete(dead, nullptr), 0);

    EXPECT_EQ(LX_BODY_change_partition(body, partition), LX_ERROR_bad_argument);
    EXPECT_EQ(LX_BODY_change_partition(face, other), LX_ERROR_wrong_class);
    EXPECT_EQ(LX_BODY_change_partition(body, dead), LX_ERROR_not_entity);
    EXPECT_EQ(LX_BODY_change_partition(body, face), LX_ERROR_wrong_class);
    EXPECT_EQ(LX_BODY_change_partition(987654, other), LX_ERROR_not_entity);
    EXPECT_EQ(Both(), before);
    LX_LOGICAL_t unchanged = 0;
    LX_TAG_t current = 0;
    // Equal text shows that the contents are the same. This also shows that the refused calls
    // neither moved the partition off its mark nor flagged it as changed.
    ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &current, &unchanged), 0);
    EXPECT_EQ(current, mark);
    EXPECT_TRUE(unchanged);
    LX_ENTITY_delete(1, &body);
}

} // namespace
