// Storing a field of a journalled object: the change is reported before the value is stored.
#pragma once

namespace ZEMUNIT015 {

template <class T, class Report>
void StoreReported(T& field, const T& value, Report report) {
  report();
  field = value;
}

// Nothing at all, no report either, when the value is unchanged.
template <class T, class Report>
void StoreIfChanged(T& field, const T& value, Report report) {
  if (field == value) return;
  report();
  field = value;
}

}  // namespace ZEMUNIT015
