#include <zem/Interface.h>
#include <zem/StaticData.h>

namespace ZEM {

Interface::Interface(int tag, Version version)
    : m_tag(tag), m_version(version), m_checkArguments(StaticData::GetCheckArgumentsDefault()) {}

}  // namespace ZEM
