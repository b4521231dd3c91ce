#include "FaceBoxes.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <NCollection_UBTreeFiller.hxx>
#include <TopExp_Explorer.hxx>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace kwm {

namespace {

std::map<int, std::unique_ptr<FaceBoxes>> &Cache()
{
    static std::map<int, std::unique_ptr<FaceBoxes>> cache;
    return cache;
}

class Meeting : public NCollection_UBTree<int, Bnd_Box>::Selector {
public:
    Meeting(const Bnd_Box &box, std::vector<int> &out) : m_box(box), m_out(out) {}
    Standard_Boolean Reject(const Bnd_Box &b) const override { return m_box.IsOut(b); }
    Standard_Boolean Accept(const int &slot) override
    {
        m_out.push_back(slot);
        return Standard_True;
    }

private:
    const Bnd_Box &m_box;
    std::vector<int> &m_out;
};

} // namespace

FaceBoxes &FaceBoxes::Of(int body, const TopoDS_Shape &shape)
{
    std::unique_ptr<FaceBoxes> &kept = Cache()[body];
    if (!kept)
        kept = std::make_unique<FaceBoxes>();
    if (!kept->m_shape.IsSame(shape))
        kept->Build(shape);
    return *kept;
}

void FaceBoxes::Clear() { Cache().clear(); }

Bnd_Box FaceBoxes::BoxOf(const TopoDS_Shape &face)
{
    Bnd_Box b;
    BRepBndLib::Add(face, b, false);
    return b;
}

void FaceBoxes::Build(const TopoDS_Shape &shape)
{
    m_shape = shape;
    m_faces.clear();
    m_boxes.clear();
    m_slot.Clear();
    m_hasVolume = false;
    for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next()) {
        if (m_slot.IsBound(x.Current()))
            continue;
        m_slot.Bind(x.Current(), int(m_faces.size()));
        m_faces.push_back(x.Current());
        m_boxes.push_back(BoxOf(x.Current()));
    }
    Refill();
}

void FaceBoxes::Refill()
{
    m_tree.Clear();
    NCollection_UBTreeFiller<int, Bnd_Box> filler(m_tree);
    for (size_t i = 0; i < m_boxes.size(); ++i)
        filler.Add(int(i), m_boxes[i]);
    filler.Fill();
    m_moved.clear();
}

std::vector<TopoDS_Shape> FaceBoxes::Reaching(const Bnd_Box &box) const
{
    std::vector<int> slots;
    Meeting meeting(box, slots);
    m_tree.Select(meeting);
    // The tree holds the boxes as they were: moved ones are asked as they are.
    for (int s : m_moved)
        slots.push_back(s);
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<TopoDS_Shape> out;
    for (int s : slots)
        if (!box.IsOut(m_boxes[s]))
            out.push_back(m_faces[s]);
    return out;
}

double FaceBoxes::Volume()
{
    if (!m_hasVolume) {
        GProp_GProps g;
        BRepGProp::VolumeProperties(m_shape, g);
        m_volume = g.Mass();
        m_hasVolume = true;
    }
    return m_volume;
}

void FaceBoxes::Moved(const TopoDS_Shape &result, const std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> &touched,
                      double volume)
{
    for (const auto &[was, now] : touched) {
        const int *slot = m_slot.Seek(was);
        if (!slot) {
            Build(result);
            return;
        }
        int s = *slot;
        m_slot.UnBind(was);
        m_slot.Bind(now, s);
        m_faces[s] = now;
        m_boxes[s] = BoxOf(now);
        m_moved.push_back(s);
    }
    m_shape = result;
    m_volume = volume;
    m_hasVolume = true;
    // Refilled once the moved boxes would cost more to scan than the tree to fill.
    if (m_moved.size() * m_moved.size() > m_boxes.size() + 1024)
        Refill();
}

} // namespace kwm
