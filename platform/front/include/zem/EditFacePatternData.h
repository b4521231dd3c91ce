// What an edit of a face pattern asks for: per direction, the action for each occurrence and an
// optional new spacing (angular for a circular pattern).
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

namespace ZEM {

// An optional spacing: absent until set.
class OptionalSpacing {
 public:
  void Get(bool& has, double& spacing) const {
    has = m_has;
    spacing = m_spacing;
  }
  void Set(double spacing) {
    m_has = true;
    m_spacing = spacing;
  }
  void Clear() { m_has = false, m_spacing = 0.0; }

 private:
  bool m_has = false;
  double m_spacing = 0.0;
};

class EditCircularFacePatternData {
 public:
  const Array<EditFacePatternActionType>& GetActions() const { return m_actions; }
  void SetActions(const Array<EditFacePatternActionType>& actions) { m_actions = actions; }
  void GetNewSpacing(bool& has, double& spacing) const { m_spacing.Get(has, spacing); }
  void SetNewSpacing(double spacing) { m_spacing.Set(spacing); }

 private:
  Array<EditFacePatternActionType> m_actions;
  OptionalSpacing m_spacing;
};

class EditRectangularFacePatternData {
 public:
  const Array<EditFacePatternActionType>& GetXDirectionActions() const { return m_xActions; }
  void SetXDirectionActions(const Array<EditFacePatternActionType>& a) { m_xActions = a; }
  const Array<EditFacePatternActionType>& GetYDirectionActions() const { return m_yActions; }
  void SetYDirectionActions(const Array<EditFacePatternActionType>& a) { m_yActions = a; }
  void GetNewXDirectionSpacing(bool& has, double& spacing) const { m_x.Get(has, spacing); }
  void SetNewXDirectionSpacing(double spacing) { m_x.Set(spacing); }
  void GetNewYDirectionSpacing(bool& has, double& spacing) const { m_y.Get(has, spacing); }
  void SetNewYDirectionSpacing(double spacing) { m_y.Set(spacing); }

 private:
  Array<EditFacePatternActionType> m_xActions, m_yActions;
  OptionalSpacing m_x, m_y;
};

}  // namespace ZEM
