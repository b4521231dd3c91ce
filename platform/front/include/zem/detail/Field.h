// One field of a front record: a getter, a setter and the stored value.
#pragma once

#define ZEM_FIELD(Type, Name)                             \
 public:                                                  \
  const Type& Get##Name() const { return m_##Name; }      \
  void Set##Name(const Type& value) { m_##Name = value; } \
                                                          \
 private:                                                 \
  Type m_##Name {}
