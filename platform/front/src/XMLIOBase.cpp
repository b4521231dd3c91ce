/*
 * Ignores its constructor arguments, answers null for the body table and takes body ids from
 * StaticData.
 */
#include <zem/StaticData.h>
#include <zem/XMLIOBase.h>

namespace ZEM {

XMLIOBase::XMLIOBase(const char*, bool, bool) {}

void* XMLIOBase::GetBodyTable() { return nullptr; }

int XMLIOBase::UseNextBodyId() { return StaticData::UseNextBodyId(); }

}  // namespace ZEM
