// One evaluation of the model: reads it fresh through the callbacks, makes the unknowns (rigid
// increments of sets and free geometry, shape scalars) and the residual rows of every
// dimension, splits them into independent components, solves each for the smallest change and
// analyses its rank for the statuses and the over-defined regions.
#pragma once

#include "DesiredMotion.h"
#include "DragRequest.h"
#include "Linearisation.h"
#include "Geometry.h"
#include "LinearSystem.h"
#include "Model.h"
#include "RankAnalysis.h"
#include "Residuals.h"
#include "Solution.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace TESK150101 {

// One component's linearisation where a drag step ended (the hard rows, their factorisation).
struct DragLinearisation {
    std::vector<int> unknowns;
    std::vector<const Node*> groups;   // the nodes of its hard groups, in order
    Eigen::VectorXd z;
    LinearSystem sys;
    // The analyses of the patterns its factorisations had, for the next step's.
    std::shared_ptr<SparseQr::Patterns> patterns;
};

class Evaluation {
public:
    enum Result { Ok, Aborted, Refused };
    // Row kinds of rules that no dimension kind carries.
    static constexpr int kRuleTranslate = 1000, kRuleRelativeAngle = 1001;

    explicit Evaluation(Model& model);
    Result run(const DragRequest* drag);
    std::unique_ptr<Solution> take() { return std::move(solution_); }
    int unknowns() const { return int(weight_.size()); }

    // The rows of one dimension at the model's current state (the solution when one is in
    // place, else the geometry read fresh) and its measured value. False when not evaluable.
    static bool rowsAt(Model& model, Node* bond, Rows<double>& rows, double* measured);

    // The model at its start with `candidate` counted as imposed. The drives are the desired
    // motions when there are any, else the value rows of the non-rigid dimensions.
    void linearise(const RuleNode* candidate, const std::vector<DesiredMotion>& motions, Linearisation& out);

private:
    struct Slot {
        GNode* node = nullptr;
        Geometry<double> start;
        bool ok = false;
        bool fixed = false;
        int block = -1;           // the block that moves it (its set's block for a member)
        int shape[3] = {-1, -1, -1};   // unknowns of radius, minor radius, half angle
        std::array<double, 16> rt0{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};   // relative transform at the start
        // Curved geometry: the parameter ranges (infinite where open) and whether they wrap.
        double low[2] = {0, 0}, high[2] = {0, 0};
        bool periodic[2] = {false, false};
        Vec3<double> sweep;       // the sweep direction of a swept surface
        int shared[3] = {-1, -1, -1};        // radius, minor radius, half angle held equal in a class
        double sharedStart[3] = {0, 0, 0};   // the class's value at the start
        // Outside a solve, the change the last evaluation made to curved geometry.
        const std::vector<double>* controlPoints = nullptr;
        const std::array<double, 16>* motion = nullptr;
    };
    struct Foot {                 // where a dimension acts on a curved geometry
        GNode* g = nullptr;
        DNode* d = nullptr;
        int slot = -1;
        int n = 1;                // parameters: 1 on a curve, 2 on a surface
        int var = -1;             // its first unknown; -1 when pinned
        double start[2] = {0, 0};
    };
    struct Block {
        int slot = -1;            // the set or geometry it belongs to
        int offset = 0;           // w (3), t (3), then shape unknowns
        int size = 6;
        Vec3<double> pivot;
        bool scalar = false;      // scalar unknowns, no rotation
        bool spline = false;      // the control-point displacements of a free spline curve
        bool shapeClass = false;  // a shape value shared by geometry held equal
    };
    struct Group {
        Node* node = nullptr;
        BondData bond;
        std::vector<int> slots;   // the dimension's geometries
        int reference = -1;       // planar-angle reference slot
        int directed = -1;        // directed-distance slot
        Choice choice;
        int status = TESK_d_status_unknown;
        bool drag = false;
        std::vector<int> vars;    // global unknowns its rows depend on
        int component = -1;
        RuleNode* rule = nullptr;        // the rule whose entry made these rows
        int extra = -1;                  // pattern base or relative-transform slot
        int special = 0;                 // 1 pattern, 2 relative transform, 3 equal distance constraint,
                                         // 4 value of a pattern or equal-distance node, 5 equation
        int valueVar = -1;               // the unknown that carries the value, when it is one
        bool freeValue = false;          // that unknown is not held at the bond's value
        int steps = 0;                   // pattern steps from the first geometry to the second
        bool linearPattern = true;
        Vec3<double> ruleDirection;      // Translate direction or RelativeAngle axis
        int foot[2] = {-1, -1};          // per geometry: its foot on curved geometry
        // A foot on a reshaping spline: its rows depend only on the control points of the span
        // the foot is in, so its unknowns are those beside the others (kept in fixedVars).
        int splineFoot = -1;
        std::vector<int> fixedVars;
    };
    struct Scalar {               // a scalar unknown: pattern step, shared distance, variable
        const Node* node = nullptr;
        int var = -1;
        double start = 0;
    };
    struct Component {
        std::vector<int> blocks;
        std::vector<int> unknowns;
        std::vector<int> groups;  // hard groups, in order
        int possibleDrag = -1;
        std::shared_ptr<SparseQr::Patterns> patterns;   // of its factorisations' patterns
    };

    int slotOf(GNode* g);
    void readModel(const DragRequest* drag);
    void makeBlocks(const DragRequest* drag);
    void makeGroups();
    void makeRuleGroups(RuleNode* rule);
    void classify(Group& g);
    void makeScalars();
    void makeSpecialGroups();
    void settleValue(Group& g);
    int scalarOf(const Node* n) const;
    double scalarStart(int var) const;
    bool makeDragGroup(const DragRequest& drag);
    void makeComponents();
    bool solveComponent(Component& c);
    int iterate(Component& c, LinearSystem& last, Eigen::VectorXd& z);   // 1 converged, 0 not, -1 aborted
    // hardJacobian false: the Jacobian of the drag rows only (S is left as it is).
    bool assemble(const Component& c, const Eigen::VectorXd& z, LinearSystem& sys, bool jacobian, bool hardJacobian = true);
    // The last step's linearisation of c among these, when c is the same.
    std::shared_ptr<DragLinearisation> lastStepOf(const Component& c, const std::vector<std::shared_ptr<DragLinearisation>>& from) const;
    std::vector<double> readState() const;
    void analyse(Component& c, const LinearSystem& sys, const Eigen::VectorXd& z);
    std::vector<std::vector<Eigen::Index>> columnSets(const Component& c) const;   // local unknowns of each block
    void fillChanges();
    void mergeEqualShapes();

    // Dimension kinds with a value.
    static bool isValueKind(int k)
    {
        return k == TESK_d_distance || k == TESK_d_angle || k == TESK_d_radius || k == TESK_d_major_radius ||
               k == TESK_d_minor_radius || k == TESK_d_half_angle;
    }

    // Curved geometry.
    static bool isCurved(int kind) { return kind == 6 || kind == 7 || kind == 9 || kind == 13 || kind == 14; }
    static bool isSurface(int kind) { return kind == 6 || kind == 7 || kind == 14; }
    bool needsFoot(int kind, int bondKind, int otherKind) const;
    void readDomain(Slot& s);
    int makeFoot(Group& g, int i, bool unknown, const Solution* solved);
    void project(int slot, const Vec3<double>& target, double out[2]);
    struct Jet { Vec3<double> s, su, sv, suu, suv, svv; };
    bool jet(int slot, double u, double v, Jet& out) const;
    template <class T, class Var> Vec3<T> moveRigid(int slot, const Var& var, const Vec3<T>& x, bool point) const;
    template <class T, class Var> void footPoint(int slot, const Var& var, const T* u, Vec3<T>& S, Vec3<T>& Su, Vec3<T>& Sv) const;
    template <class T, class Var> bool curvedRows(Group& gr, const std::vector<Geometry<T>>& g, const Var& var, const T& vT,
                                                  Rows<T>& out, T* measured) const;
    template <class T, class Var> T footParameter(int foot, int k, const Var& var) const;
    void refreshSpan(Group& g) const;

    template <class T, class Var> Geometry<T> place(int slot, const Var& var) const;
    template <class T, class Var> Geometry<T> placeOn(int slot, const Var& var) const;
    // A geometry of a rigid block on Dual over its local unknowns vars[0..n).
    Geometry<Dual> placeRigid(int slot, const Eigen::VectorXd& x, const int* vars, int n) const;
    // A placement on Dual depends only on the geometry's own unknowns: made once per assembly
    // pass on those and spread into each window.
    struct Placed {
        int pass = -1;
        int n = 0;
        int vars[12];
        Geometry<Dual> g;
    };
    mutable std::vector<Placed> placed_;
    struct PlacedPlain {
        int pass = -1;
        Geometry<double> g;
    };
    mutable std::vector<PlacedPlain> plainPlaced_;
    int plainPass_ = 0;   // numbers the plain passes of assemble, each at its own x
    int pass_ = 0;
    Eigen::VectorXd jacobianZ_;   // where the last pass that made the hard rows' Jacobian was
    int jacobianPass_ = 0;
    template <class T, class Var> bool groupRows(Group& g, const Var& var, Rows<T>& out, T* measured) const;
    template <class T, class Var> void slotObservables(int slot, const Var& var, Rows<T>& out) const;
    bool supported(Group& g);
    void rowsOf(Group& g, const Eigen::VectorXd* x, Rows<Dual>* dual, Rows<double>* plain);

    Model& model_;
    double size_ = 1;
    std::vector<Slot> slots_;
    std::unordered_map<const GNode*, int> slotIndex_;
    std::vector<Block> blocks_;
    std::vector<Group> groups_;
    std::vector<Scalar> scalars_;
    std::vector<Foot> feet_;
    std::vector<PNode*> pnodes_;   // the live parameter nodes, read once
    std::map<std::pair<const DNode*, const GNode*>, int> footIndex_;
    std::unordered_map<const Node*, int> scalarIndex_;
    std::unordered_map<int, int> scalarByVar_;   // unknown -> its scalar
    std::set<std::pair<const DNode*, const GNode*>> pinned_;   // feet a fixed p node pins
    bool pinnedRead_ = false;
    std::vector<Component> components_;
    std::vector<double> weight_;   // z = W x
    Eigen::VectorXd x_;
    std::vector<double> start_;   // where the iteration starts (a drag's previous step); empty: at zero
    bool dragging_ = false;
    // The last step's (reusable where the model read the same); this step's.
    std::vector<std::shared_ptr<DragLinearisation>> lastStep_, reusable_, linearised_;
    std::shared_ptr<const RowSpace> previousSpace_;   // the last step's factorisation of the component analysed
    std::vector<std::pair<const GNode*, int>> layout() const;
    std::vector<int> localOf_;
    Eigen::VectorXd drag_w_, drag_t_;
    std::unique_ptr<Solution> solution_;
    bool refused_ = false;
    const RuleNode* candidate_ = nullptr;   // a rule assessed as if it were imposed
    RankAnalysis::Deadline deadline_ = RankAnalysis::Deadline::max();   // of the conflict search
};

} // namespace TESK150101
