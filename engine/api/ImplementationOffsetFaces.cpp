// Entry points of the offset-faces edit: the faces offset by their distances in one update of
// their own, and the per-face directions its options hold.
#include <zem/OffsetDirectionData.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/OffsetFaceDrivers.h"
#include "edits/OffsetFacesOptions.h"
#include "finders/identify/OffsetDirectionDataUnit.h"
#include "foundation/Dir.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// Offsets a set of faces in one call, and reads or replaces the per-face directions kept in an
// OffsetFacesOptions object. Each entry point opens an ImplementationFrame inside Guarded, stops
// when there is no session, and finds the options by their tag. OffsetFaces turns the host arrays
// into vectors and hands them, with the options it found, to DoOffsetFaces, which gives back both
// a status and a code. The getter and the setter convert between host records and
// OffsetDirectionDataUnit, so directions stored in an options object travel with it when its tag
// is passed to OffsetFaces.
ZEM::UpdateStatus ImplementationSessionQueries::OffsetFaces(ZEM::SessionHandle* handle,
                                                            const ZEM::Array<int>& faces,
                                                            const ZEM::Array<double>& distances,
                                                            int options, ZEM::ResultType* result) {
  return Guarded("OffsetFaces", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    for (int i = 0; i < faces.GetSize(); ++i) frame.Inputs().ProcessInputLithocoreTags(faces[i]);
    if (frame.NoSession()) return ZEM::UpdateStatusFailed;
    OffsetFacesOptions* found = nullptr;
    // Tag 0 stands for no options: found stays null and is handed on as null. A nonzero tag has to
    // name an OffsetFacesOptions, otherwise the edit is not run.
    if (options != 0) {
      found = frame.LookupAs<OffsetFacesOptions>(options);
      if (found == nullptr) return ZEM::UpdateStatusFailed;
    }
    // One distance for every face, or one per face; any other count is never read past its end.
    const int n = faces.GetSize();
    const int given = distances.GetSize();
    // With three faces, one distance or three are accepted and two are refused. With no faces,
    // zero distances pass as well, since the loop below then reads nothing.
    if (given != 1 && given != n) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return ZEM::UpdateStatusFailed;
    }
    std::vector<double> offsets;
    offsets.reserve(static_cast<std::size_t>(n));
    // Gives the edit one offset per face whichever form came in: three faces with the single
    // distance 2.5 become 2.5, 2.5, 2.5, while 1, 2, 3 stay as they are.
    for (int i = 0; i < n; ++i) offsets.push_back(distances[given == 1 ? 0 : i]);
    int code = 0;
    const int status = DoOffsetFaces(frame.GetSession(), FrontArrays::ToVector<int32_t>(faces),
                                     offsets, found, code);
    frame.Result() = static_cast<ZEM::ResultType>(code);
    return static_cast<ZEM::UpdateStatus>(status);
  });
}

int ImplementationSessionQueries::OffsetFacesOptionsGetOffsetDirectionData(
    ZEM::SessionHandle* handle, int options, ZEM::Array<ZEM::OffsetDirectionData>* records,
    ZEM::ResultType* result) {
  return Guarded("OffsetFacesOptionsGetOffsetDirectionData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const auto* found = frame.LookupAs<OffsetFacesOptions>(options);
    if (found == nullptr) return 0;
    const std::vector<OffsetDirectionDataUnit>& units = found->GetOffsetDirectionData();
    // A null array asks for the count alone. Otherwise the old records are replaced, not added to.
    if (records != nullptr) {
      records->RemoveAll();
      records->Reserve(static_cast<int>(units.size()));
      for (const OffsetDirectionDataUnit& unit : units) {
        const Vec& p = unit.GetPosition();
        const Dir& d = unit.GetDirection();
        const double position[3] = {p.x, p.y, p.z};
        const double direction[3] = {d.x, d.y, d.z};
        records->Add(ZEM::OffsetDirectionData(unit.GetEntityTag(), position, direction));
      }
    }
    return static_cast<int>(units.size());
  });
}

void ImplementationSessionQueries::OffsetFacesOptionsSetOffsetDirectionData(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<ZEM::OffsetDirectionData>& records,
    ZEM::ResultType* result) {
  Guarded<int>("OffsetFacesOptionsSetOffsetDirectionData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    for (int i = 0; i < records.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(records[i].GetEntityTag());
    if (frame.NoSession()) return 0;
    OffsetFacesOptions* found = frame.LookupAs<OffsetFacesOptions>(options);
    if (found == nullptr) return 0;
    std::vector<OffsetDirectionDataUnit> units;
    units.reserve(static_cast<std::size_t>(records.GetSize()));
    for (int i = 0; i < records.GetSize(); ++i) {
      double position[3];
      double direction[3];
      records[i].GetPosition(position);
      records[i].GetDirection(direction);
      // A record that is not finite is refused with the stored list kept.
      if (frame.UnusableInputs({position}, {direction})) return 0;
      units.emplace_back(records[i].GetEntityTag(), Vec(position[0], position[1], position[2]),
                         Dir::FromVec(Vec(direction[0], direction[1], direction[2])));
    }
    // Reached only once each record has been accepted, so a refused third record leaves the first
    // two unstored as well. An empty array gets here too and stores an empty list.
    found->SetOffsetDirectionData(units);
    return 0;
  });
}

}  // namespace ZEMUNIT015
