/*
 * Gathers the records of updated lumps and turns them into the front's update information. Lists
 * are appended or cleared as an operation goes on, and PopulateUpdateInformation then builds one
 * front entry per record and hands over the whole array at the end.
 */
#include "finders/identify/LumpUpdateRecord.h"

#include <zem/UpdateInformation.h>

namespace ZEMUNIT015 {

namespace {

ZEM::Array<int> ToArray(const std::vector<int>& values) {
  ZEM::Array<int> out;
  // The bulk Add is skipped for an empty vector, whose data pointer may be null.
  if (!values.empty()) out.Add(static_cast<int>(values.size()), values.data());
  return out;
}

}  // namespace

void AppendLumpUpdateRecords(LumpUpdateRecords& records, const LumpUpdateRecords& source) {
  // Room for both lists is made at once, so the appending loop doesn't reallocate.
  records.reserve(records.size() + source.size());
  for (const LumpUpdateRecord& record : source) records.push_back(record);
}

void ClearLumpUpdateRecords(LumpUpdateRecords& records) { records.clear(); }

void PopulateUpdateInformation(const LumpUpdateRecords& records,
                               ZEM::UpdateInformation& information) {
  ZEM::Array<ZEM::LumpUpdateInformation> lumps;
  lumps.Reserve(static_cast<int>(records.size()));
  for (const LumpUpdateRecord& record : records) {
    ZEM::LumpUpdateInformation lump;
    lump.SetOriginalFaces(ToArray(record.originalFaces));
    lump.SetNewFaces(ToArray(record.newFaces));
    ZEM::Array<ZEM::AppliedUpdateMethod> methods;
    ZEM::Array<ZEM::AppliedUpdateMethodResult> results;
    // Both arrays grow in step, so entry k of the results belongs to entry k of the methods; three
    // pairs give two arrays of three.
    for (const auto& [method, outcome] : record.methods) {
      methods.Add(method);
      results.Add(outcome);
    }
    lump.SetAppliedUpdateMethodArray(methods);
    lump.SetAppliedUpdateMethodResultArray(results);
    lumps.Add(lump);
  }
  information.SetLumpUpdateInformationArray(lumps);
}

}  // namespace ZEMUNIT015
