// The list a two-list record offers: its first, or its second when the caller asks for it and
// the record is marked -1. Any record with the lists `first` and `second` and the int `marker`.
#pragma once

namespace ZEMUNIT015 {

template <class Record>
auto& GetRecordVectorFor(Record& record, bool flag) {
  return flag && record.marker == -1 ? record.second : record.first;
}

}  // namespace ZEMUNIT015
