// How the group reshape's field may move a patch's poles where it closes to a point (see the
// header).
#include "FaceChangePatchPoles.h"

namespace kwm::facechange {

std::vector<char> ClosedRows(const Handle(Geom_BSplineSurface) &s, bool alongU, double within)
{
    const int nu = s->NbUPoles(), nv = s->NbVPoles();
    std::vector<char> out(alongU ? nv : nu, 0);
    for (int r = 1; r <= int(out.size()); ++r) {
        const gp_Pnt first = alongU ? s->Pole(1, r) : s->Pole(r, 1);
        bool closed = true;
        for (int k = 2; k <= (alongU ? nu : nv) && closed; ++k)
            closed = (alongU ? s->Pole(k, r) : s->Pole(r, k)).Distance(first) <= within;
        out[r - 1] = closed;
    }
    return out;
}

std::vector<double> MeanWeights(const std::vector<std::vector<double>> &rows)
{
    std::vector<double> mean(rows.empty() ? 0 : rows.front().size(), 0.0);
    for (const std::vector<double> &w : rows)
        for (size_t x = 0; x < w.size(); ++x)
            mean[x] += w[x] / double(rows.size());
    return mean;
}

} // namespace kwm::facechange
