#pragma once

#include <geometry/QOTGeoFactory.h>

class QOTEngTopoServices {
 public:
  static constexpr int kFaceDimension = 2;

  /// The result of a feature; null when it has none.
  static QOTBody_var GetSpecBody(QOTBaseUnknown* feature);
  static QOTBody_var GetBody(QOTBaseUnknown* feature) { return GetSpecBody(feature); }
  /// A body goes with its last handle.
  static void RemoveBody(QOTBody_var& body) { body = nullptr; }

  /// The length along a curve, in millimetres, between the places at which it comes closest to two points.
  /// Where a closed curve meets itself, `from` is its start and `to` its end.
  static HRESULT GetCurvilinearDistance(QOTBody* curve, QOTBody* from, QOTBody* to, double& distance);
  static HRESULT GetExtremities(QOTBody* curve, QOTMathPoint& start, QOTMathPoint& end);
  static HRESULT GetTopoCurveExtremities(QOTBody* curve, QOTMathPoint& start, QOTMathPoint& end) {
    return GetExtremities(curve, start, end);
  }

  /// The only cells that the host has are the end faces of a solid.
  static HRESULT GetBodyCells(QOTBody* body, int dimension, QOTList<QOTCell_var>& cells);
  static HRESULT GetFaceCenter(const QOTCell_var& face, QOTMathPoint& centre);
  /// A shell of one face; null for anything else.
  static QOTBody_var CreateBody(QOTGeoFactory* factory, const QOTList<QOTCell_var>& cells, int dimension);
  static QOTBody_var ExtractShellBoundary(QOTBody* shell, const QOTTopData& data);
};
