#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <features/QOTISpecObject.h>
#include <math/QOTMathTransformation.h>
#include <product/QOTIPLMNavigation.h>
#include <routing/QOTIOrzObject.h>

#include "host/knowledge/Value.h"

// Authoring does what an interactive command would. A call that cannot do its job raises the platform error.
// Positions are in millimetres and in the coordinates of the product that they belong to, unless a name says global.
namespace host {

using OccurrenceHandle = QOTIPLMNavOccurrence_var;
using Attributes = std::vector<std::pair<std::string, Value>>;

/// Owns a product structure and everything in it. Handles that outlive the model stay safe, and their operations fail.
class Model {
 public:
  Model();
  ~Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  const OccurrenceHandle& Root() const { return root_; }

 private:
  OccurrenceHandle root_;
};

OccurrenceHandle AddAssembly(QOTBaseUnknown* father, const std::string& name,
                             const QOTMathTransformation& placement = {});

struct PortSpec {
  QOTMathPoint origin;
  QOTMathVector direction = QOTMathI;  ///< Outward.
  QOTMathVector up = QOTMathK;
  Attributes attributes;
};

struct BlockSpec {
  QOTMathPoint low;
  QOTMathPoint high;
};

struct PartSpec {
  std::string name = "Part";
  const char* discipline = kPipingDiscipline;
  std::string type;  ///< A knowledge type below that of the discipline's parts; empty for that type itself.
  std::vector<PortSpec> ports;
  std::optional<BlockSpec> body;
  Attributes attributes;
  QOTMathTransformation placement;
};

OccurrenceHandle PlacePart(QOTBaseUnknown* father, const PartSpec& spec);

/// Gives a product's reference, or a port, these attributes.
void SetAttributes(QOTBaseUnknown* object, const Attributes& attributes);

/// Gives a product's reference one more representation, beside the one that holds its part.
void AddRepresentation(QOTBaseUnknown* product);

/// Updates the part of a product, or of every product below an assembly.
void Update(QOTBaseUnknown* product);

// The ways into a product. Ports are numbered from 1, in the order of their publication.
QOTISpecObject_var PartOf(QOTBaseUnknown* product);
QOTIContainer_var ContainerOf(QOTBaseUnknown* product);
QOTBaseUnknown_var PortOf(QOTBaseUnknown* product, int number);
QOTISpecObject_var PortGeometryOf(QOTBaseUnknown* product, int number);

/// A point by coordinates, filed under the product's part.
QOTISpecObject_var AddPoint(QOTBaseUnknown* product, const QOTMathPoint& position);
/// Moves a point by coordinates. What depends on it is not updated.
void MovePoint(QOTBaseUnknown* point, const QOTMathPoint& position);
/// Imports a feature of the product `from` into the part of `to`.
QOTISpecObject_var ImportFeature(QOTBaseUnknown* feature, QOTBaseUnknown* from, QOTBaseUnknown* to);

}  // namespace host
