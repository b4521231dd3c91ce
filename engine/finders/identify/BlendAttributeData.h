// The radius change behaviour a user chose for one blend face, kept on the face as an attribute
// so that it travels with the body.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class BlendAttributeData {
 public:
  // Reads the face's attribute; never fails, a missing or unreadable one leaves everything 0.
  BlendAttributeData(Interaction* session, int entity);

  int GetAttribute() const { return m_attribute; }
  int GetVersion() const { return m_version; }
  ZEM::BlendRadiusChangeBehaviourType GetRadiusChangeBehaviourType() const { return m_type; }
  // On failure the object keeps its previous value.
  bool SetRadiusChangeBehaviourType(ZEM::BlendRadiusChangeBehaviourType type);

 private:
  bool WriteFields();

  Interaction* m_session;
  int m_entity;
  int m_attribute = 0;
  int m_version = 0;
  ZEM::BlendRadiusChangeBehaviourType m_type = ZEM::BlendRadiusChangeBehaviourTypeNone;
};

}  // namespace ZEMUNIT015
