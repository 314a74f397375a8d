#pragma once

#include <product/QOTIPLMNavigation.h>

// The records by which routing code names a place of the layout.

class QOTRvxPortDataRoutePoint;

class QOTRvxPortData : public QOTComponent {
 public:
  const QOTIPLMNavOccurrence_var& Occurrence() const { return occurrence_; }
  /// Null for a record of another kind.
  virtual const QOTRvxPortDataRoutePoint* AsRoutePoint() const { return nullptr; }

 protected:
  explicit QOTRvxPortData(QOTIPLMNavOccurrence* occurrence) : occurrence_(occurrence) {}

 private:
  QOTIPLMNavOccurrence_var occurrence_;
};

/// A product with all of its ports.
class QOTRvxPortDataPart final : public QOTRvxPortData {
 public:
  explicit QOTRvxPortDataPart(QOTIPLMNavOccurrence* product) : QOTRvxPortData(product) {}
};

/// A point of a route.
class QOTRvxPortDataRoutePoint final : public QOTRvxPortData {
 public:
  QOTRvxPortDataRoutePoint(QOTIPLMNavOccurrence* route, int index) : QOTRvxPortData(route), index_(index) {}
  int NodeIndex() const { return index_; }
  const QOTRvxPortDataRoutePoint* AsRoutePoint() const override { return this; }

 private:
  int index_;
};

/// A published port of a product.
class QOTRvxPortDataOrzPort final : public QOTRvxPortData {
 public:
  QOTRvxPortDataOrzPort(QOTIPLMNavOccurrence* product, QOTBaseUnknown* port) : QOTRvxPortData(product), port_(port) {}
  const QOTBaseUnknown_var& Port() const { return port_; }

 private:
  QOTBaseUnknown_var port_;
};

/// A point of a route, and the port that it is to sit on.
class QOTRvxPartPositionData final : public QOTComponent {
 public:
  explicit QOTRvxPartPositionData(QOTRvxPortDataRoutePoint* point) : point_(point) {}
  void AssignPartPort(QOTRvxPortDataOrzPort* port) { port_ = port; }

  const QOTRvxPortDataRoutePoint* RoutePoint() const { return point_; }
  const QOTRvxPortDataOrzPort* PartPort() const { return port_; }

 private:
  QOTHandle<QOTRvxPortDataRoutePoint> point_;
  QOTHandle<QOTRvxPortDataOrzPort> port_;
};

/// The points of a route that stand and fall together. The getters append indices, in ascending order.
class QOTRvxRouteNodeData final : public QOTComponent {
 public:
  QOTRvxRouteNodeData(QOTRawCollint points, QOTRawCollint directionalPoints, QOTBaseUnknown* sourcePort)
      : points_(std::move(points)), directionalPoints_(std::move(directionalPoints)), sourcePort_(sourcePort) {}

  void GetRelatedPoints(QOTRawCollint& indices) const { indices.AppendList(points_); }
  void GetRelatedDirectionalPoints(QOTRawCollint& indices) const { indices.AppendList(directionalPoints_); }
  /// The axis system of another product that the node sits on, or null.
  const QOTBaseUnknown_var& GetRelatedSourcePort() const { return sourcePort_; }

 private:
  QOTRawCollint points_;
  QOTRawCollint directionalPoints_;
  QOTBaseUnknown_var sourcePort_;
};
