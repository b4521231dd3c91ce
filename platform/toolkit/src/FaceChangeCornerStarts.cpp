// Where a group's corner goes when the faces outside it go by different motions, searched from
// more than one place. From the mean of where the motions take it first; where that finds no
// point, from each of those places in turn. A round made again is rebuilt along its old span:
// where the face beside it slides on along its length, the mean lies past the new round's end,
// where its surface (bounded, or a polynomial run on past its bounds) no longer touches that
// face, while the round's own place for the corner lies on their contact.
#include "FaceChangeGroupCorners.h"

#include <cmath>

namespace kwm::facechange {

bool OnCornerFacesFrom(const CornerFaces &faces, const std::vector<gp_Pnt> &images, double tolerance, gp_Pnt &at)
{
    if (images.empty())
        return false;
    gp_XYZ sum(0, 0, 0);
    for (const gp_Pnt &p : images)
        sum += p.XYZ();
    const gp_Pnt mean(sum / double(images.size()));
    gp_Pnt p;
    if (OnCornerFaces(faces, mean, tolerance, p)) {
        at = p;
        return true;
    }
    // Of the points found from the images, the one nearest the mean.
    double best = INFINITY;
    for (const gp_Pnt &from : images)
        if (from.Distance(mean) > 0 && OnCornerFaces(faces, from, tolerance, p) && p.Distance(mean) < best) {
            best = p.Distance(mean);
            at = p;
        }
    return best < INFINITY;
}

} // namespace kwm::facechange
