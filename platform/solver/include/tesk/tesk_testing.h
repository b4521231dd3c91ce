// Test interface of tesklib15, kept apart from the library's contract: a text description of
// a manager's model and of its last evaluation, and the calls it refused quietly.
#pragma once

#include <string>

#include <tesk/tesk.h>

namespace TESK150101 {

class TESK_testing {
public:
    // One line per live node in creation order ("g3 plain fixed set=g1", "d5 g1 g2 status 10"),
    // then the regions of the last evaluation, then the refused calls.
    static std::string dump(const TESK_KSV_dimension_system_manager& manager);
    // Calls refused quietly (null or stale handles the application passed), oldest first.
    static std::string refusals(const TESK_KSV_dimension_system_manager& manager);
    // The time an evaluation may spend before it stops identifying conflicting dimensions.
    static void set_conflict_search_limit(TESK_KSV_dimension_system_manager& manager, double seconds);
    // Relationship finding tests every pair of entities (on) or only the pairs its buckets give
    // (off, the default); both answer the same relationships in the same order.
    static void set_all_pairs_relationship_search(TESK_BRL_system_manager& manager, bool on);
    // Statuses and regions from the dense reference analysis (a full SVD of each component)
    // instead of the sparse QR, to compare the two.
    static void set_dense_analysis(TESK_KSV_dimension_system_manager& manager, bool dense);
    // add_equal_distance_node answers null while on, so the application's fall-back runs.
    static void set_refuse_equal_distance_nodes(TESK_KSV_dimension_system_manager& manager, bool on);
};

} // namespace TESK150101
