// The model store of one dimension-system manager: the nodes, the registered callback tables,
// the journal and the state the last evaluation left.
#pragma once

#include "Geometry.h"
#include "Journal.h"
#include "BondData.h"
#include "DesiredMotion.h"
#include "DNode.h"
#include "ENode.h"
#include "GNode.h"
#include "PNode.h"
#include "RNode.h"
#include "RuleNode.h"
#include "VNode.h"
#include "Solution.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace TESK150101 {

// The geometry kind the store gives a relative-transform node: a rigid block without geometry.
constexpr int kRelativeTransformKind = -3;

class Model {
public:
    Model(void* application, int behaviourVersion);

    void* application() const { return application_; }
    int behaviourVersion() const { return behaviourVersion_; }

    // ---- tables
    TESK_QSM3_frustum_functions qsm;
    TESK_WNF_frustum_functions wnf;
    TESK_KSV_frustum_functions ksv;
    static TESK_QSM3_frustum_functions defaultQsm();
    static TESK_WNF_frustum_functions defaultWnf();
    static TESK_KSV_frustum_functions defaultKsv();

    // ---- store
    template <class N> N* make(int kind, void* owner) {
        auto n = std::make_unique<N>();
        N* raw = n.get();
        raw->kind = kind; raw->owner = owner; raw->index = nextIndex_++;
        byAddress_[raw] = raw;
        nodes_.push_back(std::move(n));
        return raw;
    }
    // The live node of that kind behind a handle, else null.
    Node* find(const void* handle, int kind) const;
    // Any node of the store behind a handle, erased or not.
    Node* findAny(const void* handle) const { auto it = byAddress_.find(handle); return it == byAddress_.end() ? nullptr : it->second; }
    GNode* g(TESK_g h) const { return static_cast<GNode*>(find(h, TESK_node_g)); }
    DNode* d(TESK_d h) const { return static_cast<DNode*>(find(h, TESK_node_d)); }
    RNode* r(TESK_r h) const { return static_cast<RNode*>(find(h, TESK_node_r)); }
    ENode* e(TESK_e h) const { return static_cast<ENode*>(find(h, TESK_node_e)); }
    VNode* v(TESK_v h) const { return static_cast<VNode*>(find(h, TESK_node_v)); }
    PNode* p(TESK_p h) const { return static_cast<PNode*>(find(h, TESK_node_p)); }
    RuleNode* rule(TESK_rule h) const { return static_cast<RuleNode*>(find(h, TESK_node_rule)); }

    // Live nodes of one kind in creation order.
    template <class N> std::vector<N*> live(int kind) const {
        std::vector<N*> out;
        for (const auto& n : nodes_)
            if (n->kind == kind && !n->erased) out.push_back(static_cast<N*>(n.get()));
        return out;
    }
    void erase(Node* n);
    // How the journal names a node: its label, else its creation index.
    static std::string name(const Node* n) { return n->label.empty() ? std::to_string(n->index) : "'" + n->label + "'"; }
    bool moveToSet(GNode* g, GNode* set);
    // A dimension stays in the store but takes no part once one of its geometries is erased.
    static bool inert(const DNode* d);
    static bool inert(const RNode* r);

    // ---- reading the application (fresh at every unsolved start)
    bool readGeometry(GNode* g, Geometry<double>& out) const;
    BondData readBond(Node* bond, const std::vector<GNode*>& geometries) const;
    int bondKind(const Node* bond) const { return qsm.pos18_d_type ? qsm.pos18_d_type(bond->owner) : -1; }
    bool abortRequested(int code) const;
    double modelSize(const std::vector<Geometry<double>>& states) const;

    // ---- evaluation state
    std::unique_ptr<Solution> solution;
    // Where the last accepted drag step left the unknowns, and the layout of blocks (geometry,
    // size) they were made on: the next step of a drag on the same layout starts from there.
    struct DragStart {
        const GNode* node = nullptr;
        std::vector<std::pair<const GNode*, int>> layout;
        std::vector<double> x;
        // What the step read (geometry, feet, model size) and each component's last
        // linearisation: where the next step reads the same, its first linearisation is that one.
        std::vector<double> state;
        std::vector<std::shared_ptr<struct DragLinearisation>> components;
    };
    DragStart lastDrag;

    // ---- configure state (until reset_configure)
    std::vector<DesiredMotion> motions;                      // drives registered by auto-constrain
    std::unordered_map<const GNode*, int> configureExcitation;
    std::vector<const GNode*> asked;                         // supports and direct conditions asked
    std::vector<TESK_configure_failure_record> failures;
    bool configuring = false;                                // inside configure_model or autodefine
    bool freshConfigure = false;                             // the last evaluation is configure's own

    Journal journal;
    // How long an evaluation may take before it stops looking for the dimensions that conflict
    // (the conflict is still reported, as not identified).
    double conflictSearchSeconds = 10.0;
    // Statuses from the dense reference analysis (a full SVD) instead of the sparse QR: tests
    // compare the two.
    bool denseAnalysis = false;
    // Test switch: add_equal_distance_node answers null, as a library that will not make one.
    bool refuseEqualDistanceNodes = false;

    // Calls refused quietly, for the test interface (bounded: the oldest are kept).
    void refuse(const char* call) { if (refusals_.size() < 1000) refusals_.push_back(call); }
    const std::vector<std::string>& refusals() const { return refusals_; }

private:
    void* application_;
    int behaviourVersion_;
    int nextIndex_ = 1;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::unordered_map<const void*, Node*> byAddress_;
    std::vector<std::string> refusals_;
};

} // namespace TESK150101
