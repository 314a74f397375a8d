#pragma once

#include <geometry/QOTBody.h>

struct QOTTolerance {
  double length = 0.0;  ///< Lengths that differ by no more than this many millimetres are equal.
};

/// What the geometry of a part is made in.
QOT_DECLARE_INTERFACE(QOTGeoFactory);
class QOTGeoFactory : public QOTInterface<IID_QOTGeoFactory> {
 public:
  static constexpr int kModelUnit = 0;

  virtual double GetResolution(int unit) = 0;
  virtual QOTTolerance GetToleranceObject() = 0;
};

/// The modifications of the algorithms with which a feature is computed, so that it gives the same result for good.
class QOTSoftwareConfiguration : public QOTComponent {
 public:
  void AddModification(const QOTString& modification) { modifications_.Append(modification); }
  const QOTListValQOTUnicodeString& GetModifications() const { return modifications_; }

 private:
  QOTListValQOTUnicodeString modifications_;
};

using QOTSoftwareConfiguration_var = QOTHandle<QOTSoftwareConfiguration>;

struct QOTTopData {
  QOTSoftwareConfiguration* configuration = nullptr;
};

class QOTMfTopoServices {
 public:
  static QOTBody_var CopyBody(QOTBody* body);
  static QOTBody_var DuplicateBody(QOTBody* body, QOTGeoFactory* factory, const QOTTopData& /*data*/) {
    return factory ? CopyBody(body) : nullptr;
  }
};
