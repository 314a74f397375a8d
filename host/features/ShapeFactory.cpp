#include "host/features/ShapeFactory.h"

namespace host {
namespace {

const Offer<ShapeFactory> kShapeFactory;

}  // namespace
}  // namespace host
