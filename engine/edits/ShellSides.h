// The two sides of the shell wall at a face, as the toolkit finds them; the direct shell edits
// and the face changer's filter ask it.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;

// 0 with the sides filled (the face's own side first); 5, with the lists untouched, when the
// toolkit fails or finds both sides empty. The thickness is -1.0 unless the toolkit gives one.
int FindShellSides(Interaction* session, int32_t face, std::vector<int32_t>& side1,
                   std::vector<int32_t>& side2, double* thickness);

}  // namespace ZEMUNIT015
