// The node records of the model store. A handle given to the application is the address of one
// of these; the store owns them until the manager dies, so a stale handle is always recognised.
#pragma once

#include <string>
#include <vector>

#include <tesk/tesk.h>

namespace TESK150101 {

struct GNode;
struct DNode;
struct RNode;
struct PNode;

struct Node {
    int kind = 0;            // TESK_node_kind
    void* owner = nullptr;
    std::string label;
    int index = 0;           // creation order, unique in the store
    bool erased = false;
    virtual ~Node() = default;
};

// What kind of g node the application made; plain geometry learns its kind through the
// numerical table at every evaluation.
enum class GClass { Plain, SplineCurve, SplineSurface, RelativeTransform, Pattern, EqualDistance };

struct GNode : Node {
    GClass gclass = GClass::Plain;
    bool fixed = false;
    GNode* set = nullptr;                  // the set this geometry is in
    std::vector<GNode*> members;           // for a set: its members, in the order moved in
    GNode* patternBase = nullptr;
    int patternKind = 0;
    std::vector<double> controlPoints;     // spline curve or surface, 3 per point
    TESK_bcurve_record curve;              // sizes and flags of a spline curve (arrays not kept)
    std::vector<double> knots, weights;
};

struct DNode : Node {
    std::vector<GNode*> g;                 // in add_d order
    PNode* p[2] = {nullptr, nullptr};
};

struct RNode : Node {
    GNode* g = nullptr;
};

struct VNode : Node {
    DNode* d = nullptr;
    RNode* r = nullptr;
};

struct ETerm {
    double coefficient = 0;
    void* coefficientObject = nullptr;
    VNode* v = nullptr;
};

struct ENode : Node {
    bool hasConstant = false;
    double constant = 0;
    std::vector<ETerm> terms;
};

struct PNode : Node {
    GNode* g = nullptr;
    DNode* d = nullptr;
    bool fixed = false;
};

struct RuleNode : Node {
    std::vector<TESK_rule_record> records;
    bool composite = false;
    double order = 0;
    int status = 0;                        // TESK_rule_status
};

} // namespace TESK150101
