// The shell edits: hollowing a solid through the toolkit, the tests that a face or a body is a
// clean constant-thickness shell, and the change of a wall's thickness, which runs one solver
// update of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;
class ShellOptions;

// The wall grows inwards, outwards or both ways by half from the body's faces (the options'
// shell type); 28, and no toolkit call, for another shell type; else the toolkit's error mapped.
int DoBodyHollow(Interaction* session, ZEMBody body, double thickness, ShellOptions* options);
// A face without offset data passes; else its wall is at least 1e-8 thick, every face across it
// stands at that distance (analytic faces), and each side lies on one oriented surface.
bool IsFaceOfConstantThicknessShell(Interaction* session, int32_t face);
// Every face passes (a body without faces too).
bool IsBodyConstantThicknessShell(Interaction* session, ZEMBody body);
// Sets the wall thickness at the faces; answers the update status (3 when the wall already has
// that thickness, 0 when a check failed), the result in the out-parameter.
int DoChangeShellThickness(Interaction* session, const std::vector<int32_t>& faces,
                           double thickness, bool bothSides, int& result);

}  // namespace ZEMUNIT015
