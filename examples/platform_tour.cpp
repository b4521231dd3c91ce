// A first look at what runs today. The host starts the kernel session, loads the engine through
// the front library and opens and closes an editing session; then, one level down, it moves a
// face of a block the way a solved edit will: through the toolkit's topology-keeping face change.
// The engine's own edits (finding relationships, solving, applying) are not built yet.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/Engine.h>
#include <zem/Interface.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

double Volume(LX_TAG_t body) {
  LX_TOPOL_eval_mass_props_o_t options;
  double amount = 0;
  double mass = 0;
  if (LX_TOPOL_eval_mass_props(1, &body, 1.0, &options, &amount, &mass, nullptr, nullptr,
                               nullptr) != 0) {
    return -1;
  }
  return amount;
}

std::vector<LX_TAG_t> Faces(LX_TAG_t body) {
  int n = 0;
  LX_TAG_t* faces = nullptr;
  std::vector<LX_TAG_t> out;
  if (LX_BODY_ask_faces(body, &n, &faces) != 0) return out;
  out.assign(faces, faces + n);
  if (faces) LX_MEMORY_free(faces);
  return out;
}

// The planar face whose plane has the given normal.
LX_TAG_t PlanarFaceFacing(LX_TAG_t body, double nx, double ny, double nz) {
  for (LX_TAG_t face : Faces(body)) {
    LX_TAG_t surface = 0;
    LX_PLANE_sf_t plane{};
    if (LX_FACE_ask_surf(face, &surface) != 0 || LX_PLANE_ask(surface, &plane) != 0) continue;
    // The block's far face in that direction: its plane is parallel and lies beyond the origin.
    const double* a = plane.basis_set.axis.coord;
    const double* p = plane.basis_set.location.coord;
    const bool parallel = std::fabs(std::fabs(a[0] * nx + a[1] * ny + a[2] * nz) - 1) < 1e-9;
    if (parallel && p[0] * nx + p[1] * ny + p[2] * nz > 0) return face;
  }
  return 0;
}

int OffsetFace(LX_TAG_t face, double distance) {
  KWM_FACE_change_s change{};
  change.kind = 50041;  // offset
  change.data.offset.distance = distance;
  KWM_FACE_change_o_s options{};
  options.format = 8;
  options.version = KWM_VERSION;
  options.clash_check = 50081;
  options.grow_token = 50440;
  options.repair_token = 50770;
  options.profile_token = 51140;
  options.word_1 = 50100;
  const int index = 0;
  KWM_ENTITY_track_r_s tracking{};
  const int code = KWM_FACE_change(1, &face, &index, 1, &change, 1e-6, &options, &tracking);
  KWM_ENTITY_track_r_f(&tracking);
  return code;
}

}  // namespace

int main() {
  if (LX_SESSION_start(nullptr) != 0) {
    std::printf("the kernel session did not start\n");
    return 1;
  }
  int failures = 0;

  // The engine behind the front: registration and one editing session.
  const ZEM::ResultType loaded = ZEM::Engine::Load();
  std::printf("engine: %s (%s)\n", loaded == 0 ? "loaded through the front" : "not loaded",
              ZEM::Engine::LibraryPath().c_str());
  if (loaded == 0) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    ZEM::Interface* session = ZEM::Interface::CreateInteraction(ZEM::Version_15_03, result);
    if (session) {
      std::printf("editing session %d created (result %d)\n", session->GetTag(), int(result));
      session->DestroyInteraction();
      std::printf("editing session destroyed\n");
    } else {
      std::printf("no editing session: result %d\n", int(result));
      ++failures;
    }
  } else {
    ++failures;
  }

  // A block 10 x 20 x 30 whose +x face moves out by 5 through the toolkit's face change.
  LX_TAG_t block = 0;
  const LX_VECTOR_t origin{{0, 0, 0}};
  if (LXT_block(10, 20, 30, &origin, &block) != 0) {
    std::printf("no block\n");
    ++failures;
  } else {
    const std::vector<LX_TAG_t> before = Faces(block);
    const LX_TAG_t face = PlanarFaceFacing(block, 1, 0, 0);
    std::printf("block %d: %zu faces, volume %.3f\n", block, before.size(), Volume(block));
    const int code = face ? OffsetFace(face, 5.0) : -1;
    const std::vector<LX_TAG_t> after = Faces(block);
    std::printf("face %d offset by 5: code %d, volume %.3f, faces %s\n", face, code,
                Volume(block), after == before ? "kept their tags" : "changed");
    if (code != 0 || after != before) ++failures;
  }

  ZEM::Interface::ClearInteractions();
  ZEM::Engine::Unload();
  LX_SESSION_stop();
  return failures == 0 ? 0 : 1;
}
