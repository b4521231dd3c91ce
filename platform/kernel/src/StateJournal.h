// Rollback of partitions: a tree of partition marks per partition. Each mark
// holds the delta that led from its parent's state to its own: for every entity
// touched, its value before (null when it did not exist yet) and after. The
// partition holds its current mark and the pending before-images of every entity
// touched since. Going to a mark undoes pending, undoes the deltas up to the
// common ancestor and redoes those down to the mark, so a roll goes backward,
// forward or onto another branch alike.
#pragma once

#include "Entity.h"
#include "ImageTable.h"
#include "Partition.h"

#include <lithocore/lx_state.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lxk {

struct ImagePair {
    Image before; // null: the entity did not exist
    Image after;  // may be the live entity itself, until it next changes (see PartitionState::live)
};

// The images of every entity a mark's change touched, in ascending tag order: one block,
// not a node per entity (a mark of a large change holds thousands).
class Delta {
public:
    using Entry = std::pair<Tag, ImagePair>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    Delta() = default;
    Delta(const Delta &) = delete;
    Delta &operator=(const Delta &) = delete;
    // A large block goes back to the spares emptied (its images released here), in place of the
    // smallest one kept when they are full.
    ~Delta()
    {
        m_entries.clear();
        if (m_entries.capacity() < kSpareFrom)
            return;
        std::vector<std::vector<Entry>> &spare = Spares();
        if (spare.size() < kSpares) {
            spare.push_back(std::move(m_entries));
            return;
        }
        auto smallest = std::min_element(spare.begin(), spare.end(), [](const auto &a, const auto &b) {
            return a.capacity() < b.capacity();
        });
        if (smallest->capacity() < m_entries.capacity())
            smallest->swap(m_entries);
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    size_t size() const { return m_entries.size(); }
    // A large block is the smallest spare that holds enough, when one does: marks made and deleted
    // step by step (a drag's) do not ask the heap for blocks of thousands of entries each time.
    void reserve(size_t n)
    {
        if (m_entries.empty() && n >= kSpareFrom && m_entries.capacity() < n) {
            std::vector<std::vector<Entry>> &spare = Spares();
            auto fit = spare.end();
            for (auto k = spare.begin(); k != spare.end(); ++k)
                if (k->capacity() >= n && (fit == spare.end() || k->capacity() < fit->capacity()))
                    fit = k;
            if (fit != spare.end()) {
                m_entries.swap(*fit);
                spare.erase(fit);
            }
        }
        m_entries.reserve(n);
    }

    iterator find(Tag tag)
    {
        auto at = std::lower_bound(m_entries.begin(), m_entries.end(), tag,
                                   [](const Entry &e, Tag t) { return e.first < t; });
        return at != m_entries.end() && at->first == tag ? at : m_entries.end();
    }
    // Tags come in ascending order.
    void Append(Tag tag, ImagePair pair) { m_entries.emplace_back(tag, std::move(pair)); }

private:
    static constexpr size_t kSpareFrom = 256; // entries: smaller blocks are the heap's to keep
    static constexpr size_t kSpares = 8;
    static std::vector<std::vector<Entry>> &Spares()
    {
        // (never destroyed: a delta that outlives the statics still finds it at exit)
        static auto *spares = new std::vector<std::vector<Entry>>();
        return *spares;
    }
    std::vector<Entry> m_entries;
};

struct PartitionState {
    Tag current = 0;                // current pmark, 0 before the first
    // Before-images since the current pmark (a hash: taken in tag order by InOrder).
    ImageTable pending;
    std::vector<Tag> roots;         // pmarks without a parent, creation order
    // Entities whose after-image in a mark is the live entity, not a copy: the mark
    // holding each (0: none now). The copy is made only when the entity is about to
    // change again. Indexed by tag (tags are dense: the session's table is too), asked for
    // every entity a step touches.
    class LiveMarks {
    public:
        Tag operator[](Tag tag) const { return tag > 0 && size_t(tag) < m_mark.size() ? m_mark[tag] : 0; }
        void Set(Tag tag, Tag mark)
        {
            if (m_mark.size() <= size_t(tag))
                m_mark.resize(std::max(size_t(tag) + 1, 2 * m_mark.size()), 0);
            m_mark[tag] = mark;
        }
        void Clear(Tag tag)
        {
            if (tag > 0 && size_t(tag) < m_mark.size())
                m_mark[tag] = 0;
        }

    private:
        std::vector<Tag> m_mark;
    } live;
    // The pending before-images the newest mark was made from, as they were (its delta's
    // before-images, hashed): deleting that mark again at once, as a probe for lists does,
    // takes them back whole. Valid while the mark keeps that delta.
    Tag madeFrom = 0;
    const Delta *madeFromDelta = nullptr;
    ImageTable madePending;
};

class Pmark final : public EntityOf<Pmark> {
public:
    Tag markPartition = 0;
    Tag parent = 0;
    std::vector<Tag> children;
    std::shared_ptr<Delta> delta;
    // The shape tick of each body of the partition when the mark was made: a
    // roll to the mark brings back that shape, so it takes the tick back too.
    std::vector<std::pair<Tag, std::uint64_t>> shapeTicks;
    // Each such body's next identifier: taking one journals nothing (the body's image would be
    // copied for a counter alone), so a roll to the mark sets it back from here.
    std::vector<std::pair<Tag, int>> nextIdentifiers;
};

} // namespace lxk

namespace lxstate {

using lxk::Tag;

// The three lists of a roll, make or ask, ascending tag order.
struct NetLists {
    std::vector<Tag> created, modified, deleted;
    // Owners that stayed alive while their attributes or groups changed.
    std::vector<Tag> attribOwners;
};

class StateJournal {
public:
    // Session-level classes are never journalled.
    static bool IsSessionLevel(int cls);
    static lxk::PartitionState &StateOf(lxk::Partition &partition);
    static lxk::Partition &LivePartition(Tag tag); // throws 3/4

    static Tag MakePmark(Tag partition, NetLists *lists);
    // Rolls the pmark's partition to the pmark; lists of the roll when asked.
    static void Goto(lxk::Pmark &pmark, NetLists *lists);
    // What a goto would do, without doing it.
    static NetLists AskRoll(const lxk::Pmark &pmark);
    static void DeletePmark(lxk::Pmark &pmark);
    static bool Unchanged(const lxk::Partition &partition);
    // Kills every entity and pmark of the partition.
    static void ClearPartition(lxk::Partition &partition);
};

// Keeps the entities whose class is in the filter or below one of its classes;
// an empty filter keeps all. With attribOwners, owners of changed attributes and
// of changed groups count as modified.
void FilterLists(NetLists &lists, const LX_PMARK_filter_t *filters, bool attribOwners);
void AnswerLists(const NetLists &lists, const LX_LOGICAL_t wanted[3], LX_PMARK_lists_t *out);

} // namespace lxstate
