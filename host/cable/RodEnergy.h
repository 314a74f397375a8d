#pragma once

#include <vector>

#include "host/cable/Rod.h"
#include "host/math/BandMatrix.h"

namespace host {

/// The potential energy of a rod, as a function of the positions of its nodes.
///
/// A cable is so much stiffer along its length than across it that Newton's method would crawl. So each element is a
/// soft spring with a preload, and Tighten moves the preloads until the springs are as long as the real elements would
/// be: the method of multipliers. Contact with the obstacles is held in the same way.
class RodEnergy {
 public:
  /// One vector per node. Positions count from an origin on the rod, to keep their digits.
  using Field = std::vector<QOTMathVector>;

  /// A bending term ties a node to the two after it, each with three coordinates.
  static constexpr int kReach = 8;

  RodEnergy(const Rod& rod, const QOTMathPoint& origin, double contactScale = 1.0);

  double At(const Field& shape) const { return Evaluate(shape, nullptr); }
  /// Gives the forces on the nodes and fills in their stiffness. `damping` is a tension that only stiffens.
  Field Linearize(const Field& shape, double damping, BandMatrix& stiffness) const;
  /// The forces with which a unit of damping resists a move.
  Field DampingOf(const Field& move) const;

  /// Gives the springs lengths between those that they have in `taut`, at 0, and their own, at 1.
  void LetOut(const Field& taut, double share);
  /// Loads the rod with a share of its load. The rest is made up by forces that hold `start` in balance.
  void LoadFrom(const Field& start);
  void SetLoad(double share) { heldShare_ = 1.0 - share; }
  /// Moves the preloads towards the real tensions, and gives the largest relative error that the shape had.
  double Tighten(const Field& shape);
  /// For when Tighten gains too little.
  void Stiffen();

  /// The share of a move that turns no element far and takes no node into an obstacle.
  double SafeShareOf(const Field& move, const Field& shape) const;
  /// The size of the forces in the rod, and that of its energy.
  double ForceScale() const { return forceScale_; }
  double Scale(const Field& shape) const;
  /// The largest strain of an element, stretched or squeezed.
  double LargestStrain() const;
  Field TangentsOf(const Field& shape) const;

 private:
  struct Spring {
    double length;  ///< Of the element.
    double chord;   ///< At which the spring pulls with its preload.
    double stiffness;
    double tension = 0.0;  ///< As of the last Tighten.
  };

  /// Resists the difference between `before` times one element and `after` times the next, less `rest`.
  struct Hinge {
    int element;
    double before;
    double after;
    QOTMathVector rest;
    double stiffness;
  };

  struct Contact {
    int node;
    const Box* box;
    double distance;  ///< That the node keeps, so that the elements beside it keep the clearance.
    double force = 0.0;
  };

  class Assembly;

  void AddSprings();
  void AddHinges();
  void AddContacts();
  double Evaluate(const Field& shape, Assembly* assembly) const;
  double PreloadOf(const Spring& spring) const;
  double TensionOf(const Spring& spring, double chord) const;
  double StiffnessOf(const Contact& contact) const;
  double ForceOf(const Contact& contact, double distance) const;
  QOTMathVector OffsetOf(const Contact& contact, const Field& shape) const;

  const Rod& rod_;
  QOTMathPoint origin_;
  double contactScale_;
  Field holding_;  ///< The forces that balance the start shape.
  double heldShare_ = 0.0;
  double length_;
  double forceScale_;
  std::vector<Spring> springs_;
  std::vector<Hinge> hinges_;
  std::vector<Contact> contacts_;
};

}  // namespace host
