#pragma once

#include <cmath>
#include <sstream>
#include <string>
#include <utility>

#include <runtime/QOTObject.h>
#include <runtime/QOTSysWeakRef.h>

#include "tests/support/InsulationFixture.h"

namespace test {

/// What a route says of its insulations before it is edited.
struct Record {
  explicit Record(const QOTIRvxInsulatedRoute_var& route) {
    route->GetInsulationInfo(insulations, -1, -1, &points1, &points2, &indices1, &indices2, &positions1, &positions2);
  }

  HRESULT ReattachTo(const QOTIRvxInsulatedRoute_var& route, bool sameOrientation, const QOTRawCollint& from,
                     const QOTRawCollint& to) const {
    return route->ReattachInsulationsAfterEdit(&sameOrientation, insulations, points1, points2, indices1, indices2,
                                               from, to, positions1, positions2);
  }

  QOTListValQOTBaseUnknown_var insulations, points1, points2;
  QOTRawCollint indices1, indices2;
  QOTListValQOTMathPoint positions1, positions2;
};

/// A list that an operation makes for its caller, who owns it whatever becomes of the call.
class OwnedList {
 public:
  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  ~OwnedList() { Take(); }

  QOTListPtrQOTBaseUnknown*& Out() { return list_; }
  bool IsGiven() const { return list_ != nullptr; }
  /// Its entries, to be released; the list itself is deleted.
  QOTCountedList Take() {
    QOTCountedList entries;
    if (list_) entries.AppendList(*list_);
    delete std::exchange(list_, nullptr);
    return entries;
  }

 private:
  QOTListPtrQOTBaseUnknown* list_ = nullptr;
};

/// An output list that comes in holding an object that the caller only lends it, and keeps: an operation empties the
/// list without releasing what it held.
inline QOTCountedList Lending(QOTBaseUnknown* object) {
  QOTCountedList list;
  list.Append(object);
  return list;
}

/// An object that only the caller holds, and so is gone once something else releases it.
class Lent {
 public:
  Lent() = default;
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  ~Lent() {
    if (!IsKept()) object_.Detach();
  }

  QOTBaseUnknown* Get() const { return object_; }
  bool IsKept() const { return QOTBaseUnknown_var::Adopt(watch_->GetComponent()) != nullptr; }

 private:
  QOTBaseUnknown_var object_ = QOTMake<QOTObject>("Lent");
  const QOTHandle<QOTSysWeakRef> watch_ = QOTHandle<QOTSysWeakRef>::Adopt(object_->GetComponentWeakRef());
};

/// A length to a tenth of a millimetre, without a sign for nothing.
inline std::string Rounded(double value) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << (std::abs(value) < 0.05 ? 0.0 : value);
  std::string digits = text.str();
  if (digits.ends_with(".0")) digits.resize(digits.size() - 2);
  return digits;
}

inline std::string Rounded(const QOTMathPoint& point) {
  return "(" + Rounded(point.x) + " " + Rounded(point.y) + " " + Rounded(point.z) + ")";
}

/// Where an insulation lies on its route, where its solid begins and ends, and how thick it is across.
inline std::string LayerOf(QOTBaseUnknown* insulation) {
  const Nodes span = SpanOf(insulation);
  std::string layer = std::to_string(span.first) + "-" + std::to_string(span.second);
  try {
    for (const QOTMathPoint& face : FacesOf(insulation)) layer += " " + Rounded(face);
    layer += " " + Rounded(DiameterOf(insulation));
  } catch (const QOTRaisedError&) {
    QOTError::QOTCleanLastError();
    layer += " without a solid";
  }
  return layer;
}

/// What a user sees of a route and of its insulations, in the route's order. Taken in a run without a fault, it is
/// what a run that succeeds must give; it reads the same in a model of its own.
inline std::string PictureOf(QOTBaseUnknown* route) {
  std::string picture;
  for (const QOTMathPoint& point : GlobalPoints(route)) picture += Rounded(point);
  for (const QOTBaseUnknown_var& insulation : InsulationsOn(route)) picture += " | " + LayerOf(insulation);
  return picture;
}

}  // namespace test
