// Moving a body into another partition: every entity living with it in its
// partition moves through the journal's move primitive, so that both
// partitions' journals can undo it.
#include <lithocore/lx_edit.h>

#include <unordered_set>
#include <vector>

#include "BodyStore.h"
#include "Journal.h"
#include "Partition.h"
#include "StateCall.h"
#include "StateCommit.h"
#include "StateEntities.h"

using namespace lxk;

extern "C" {

LX_ERROR_t LX_BODY_change_partition(LX_TAG_t body, LX_TAG_t partition) {
  return lxstate::Call("LX_BODY_change_partition", [&]() -> LX_ERROR_t {
    Require(!lxstate::StateCommit::InCallback(), LX_ERROR_reentrant);
    Body& b = BodyStore::Get<Body>(body);
    BodyStore::Get<Partition>(partition);
    Require(b.partition != partition, LX_ERROR_bad_argument);
    Session& s = Session::Get();
    Tag from = b.partition;
    // The body, what it owns, its part's groups, and the attributes of all of them.
    std::vector<Tag> tags{b.tag};
    for (Tag t : BodyStore::Owned(b)) tags.push_back(t);
    tags.insert(tags.end(), b.partGroups.begin(), b.partGroups.end());
    std::unordered_set<Tag> seen(tags.begin(), tags.end());
    for (size_t i = 0; i < tags.size(); ++i)
      if (Entity* e = s.Find(tags[i]))
        for (Tag a : e->attribs)
          if (seen.insert(a).second) tags.push_back(a);
    for (Tag t : tags)
      if (Entity* e = s.Find(t); e && e->partition == from) Journal::Move(*e, partition);
    return LX_ERROR_none;
  });
}

}  // extern "C"
