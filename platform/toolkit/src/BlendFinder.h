// Blend identification on one body: labelled faces from their labels, the
// others by geometry (rolling-ball tests for cylinders, tori and corner
// spheres), then the blend graph with its exclusive and inclusive chains and
// the dependants of faces. The body's shape is read once per finder, its
// adjacency kept with the shape across finders (the face change's); a finder
// lives no longer than the shape it read. The engine caches answers itself.
#pragma once

#include "Records.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kwm {

struct FinderOptions {
    double distance = 1e-7;
    bool labelled = true;
    bool unlabelled = true;
    bool chamfers = false; // report chamfer labels too
    int convexity = KWM_convexity_any_c;
};

class BlendFinder {
public:
    BlendFinder(int body, const FinderOptions &options);
    ~BlendFinder();

    // The face's blend data: its label, or what recognition finds; none when no blend.
    const Label *BlendOf(int face);
    // The answer for the given faces of this body (section kinds 50600 to 50605).
    std::vector<Chain> Identify(const std::vector<int> &faces, int kind);

private:
    struct Geometry;
    enum class Shape { None, Edge, Vertex }; // no blend, edge blend, vertex blend

    std::optional<Label> Recognise(int face, Shape *shape);
    std::optional<Label> RecogniseEdgeBlend(int face);
    std::optional<Label> RecogniseSphere(int face);
    bool Passes(const Label &l) const;
    // Connected blends: exclusive among edge blends of one radius and convexity,
    // inclusive over all blends.
    std::vector<int> ChainOf(int face, bool exclusive);
    std::vector<int> Neighbours(int face);
    Chain Make(const std::vector<int> &faces);

    int m_body;
    FinderOptions m_options;
    std::unique_ptr<Geometry> m_geometry;
    std::shared_ptr<const BodyData> m_data;
    std::set<int> m_plateLayers;
    std::map<int, std::optional<Label>> m_cache;
    std::map<int, Shape> m_shapes;
};

} // namespace kwm
