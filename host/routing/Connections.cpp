/*
 * Answers how products are connected, from two sources. ListConnections derives connections from
 * the imports between occurrences and stores nothing. Assembly connections are stored nodes that
 * link a placed port to a fixed one; they are found through the links that arrive at a port, and
 * clocking one moves its placed product against the fixed port. CreateMCX makes such a node and
 * clocks it at once, while MoveAssemblyConnection hands one side over to another port and measures
 * the angle again.
 */
#include "host/routing/Connections.h"

#include <algorithm>
#include <set>

#include <routing/QOTIOrzConnectable.h>
#include <routing/QOTOrzAsmServices.h>

#include "host/math/Math.h"
#include "host/routing/ParallelPoint.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"

namespace host {
namespace {

// Prefers the published port whose geometry is the import's source, and falls back to the source
// itself. The import must still have its From occurrence.
QOTBaseUnknown* FollowedConnector(const Import& import) {
  for (const Ref<Port>& port : import.From()->Definition().Ports()) {
    if (port->Geometry() == import.Source()) return port;
  }
  return import.Source();
}

/// The points that make a connection of an import. Parallel points are left out: they are one connection together.
std::vector<Feature*> FollowingPoints(Import& import) {
  std::vector<Feature*> points = import.Users();
  std::erase_if(points, [](Feature* user) { return As<ParallelPoint>(user) || !ResultOf<PointBody>(user); });
  if (IsRoutePoint(import)) points.push_back(&import);
  return points;
}

class Connectable final : public View<Product, QOTIOrzConnectable> {
 public:
  static bool AppliesTo(Product& product) { return !product.Definition().Discipline().IsEmpty(); }

  HRESULT ListConnections(QOTListPtrQOTBaseUnknown& ownConnectors, QOTListPtrQOTBaseUnknown& objects,
                          QOTListPtrQOTBaseUnknown& otherConnectors, bool /*load*/) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    const Occurrence* own = OccurrenceOf(this);
    if (!own) return E_FAIL;

    // The first pass takes what others follow of this product, the second what it follows of
    // others. The three lists grow in step, so the entries at one position describe one
    // connection.
    for (const bool followed : {true, false}) {
      std::set<const Occurrence*> listedAsAWhole;
      for (Import* import : followed ? ImportsFrom(*own) : ImportsInto(*own)) {
        if (!import->Source() || !import->From() || !import->To()) continue;
        Occurrence* other = followed ? import->To() : import->From();
        std::vector<Feature*> points = FollowingPoints(*import);
        // An import without points stands for the connection as a whole, once per other product
        // and pass: three such imports from one product give one entry, while an import with two
        // points gives two.
        if (points.empty() && listedAsAWhole.insert(other).second) points.push_back(import);
        for (Feature* point : points) {
          QOTAppendCounted(followed ? ownConnectors : otherConnectors, FollowedConnector(*import));
          QOTAppendCounted(followed ? otherConnectors : ownConnectors, point);
          QOTAppendCounted(objects, other);
        }
      }
    }
    return S_OK;
  }
};

const Offer<Connectable> kConnectable;

/// The root of the structure keeps it. It counts for as long as both of its ports exist.
class AssemblyConnection final : public Class<AssemblyConnection, Node> {
 public:
  struct Side {
    Side(Node& owner, Occurrence& onProduct, Port& onPort)
        : product(owner, &onProduct, Link::kReference), port(owner, &onPort, Link::kReference) {}
    bool Is(const QOTBaseUnknown* someProduct, const QOTBaseUnknown* somePort) const {
      return product.Get() == OccurrenceOf(someProduct) && port.Get() == As<Port>(somePort);
    }

    LinkTo<Occurrence> product;
    LinkTo<Port> port;
  };

  AssemblyConnection(Occurrence& product, Port& port, Occurrence& fixedProduct, Port& fixedPort)
      : placed_(*this, product, port), fixed_(*this, fixedProduct, fixedPort) {}

  // A port belongs to a part and is shared by its occurrences, so the product has to match as
  // well. Connections that have lost a product or a port are passed over.
  static AssemblyConnection* At(const QOTBaseUnknown* product, const QOTBaseUnknown* port) {
    const auto* published = As<Port>(port);
    if (!published) return nullptr;
    for (const Link* link : published->IncomingLinks()) {
      auto* found = As<AssemblyConnection>(&link->Owner());
      if (found && found->IsIntact() && (found->placed_.Is(product, port) || found->fixed_.Is(product, port))) {
        return found;
      }
    }
    return nullptr;
  }

  bool IsIntact() const { return placed_.product && placed_.port && fixed_.product && fixed_.port; }
  const Side& Placed() const { return placed_; }
  const Side& Fixed() const { return fixed_; }
  double Clocking() const { return clocking_; }

  // Puts the placed port onto the fixed one, facing it, with its up direction turned by the angle
  // about the seat's axis. If the seat points along x with z up, angle 0 makes the placed port
  // point along -x with z up. A product without a father has nothing to be placed in and is
  // refused before a change.
  HRESULT Clock(double angle) {
    const std::optional<QOTMathAxis> own = ShapeOf<QOTMathAxis>(placed_.port->Geometry());
    const std::optional<QOTMathAxis> local = ShapeOf<QOTMathAxis>(fixed_.port->Geometry());
    if (!own || !local || !placed_.product->Father()) return E_FAIL;

    const QOTMathAxis seat = fixed_.product->Absolute() * *local;
    const QOTMathVector up = QOTMathTransformation::Rotation(seat.first, angle) * seat.third;
    // The inverse takes the port's own axis back to the origin, and the frame then carries it to
    // the seat.
    const QOTMathTransformation absolute =
        QOTMathTransformation(FrameAlong(seat.origin, -seat.first, up)) * InverseOfRigid(QOTMathTransformation(*own));
    clocking_ = angle;
    // An instance is placed relative to its father, so the father's absolute position is taken
    // out.
    return placed_.product->GetInstance()->Place(InverseOfRigid(placed_.product->Father()->Absolute()) * absolute);
  }

  /// The up directions of the two ports may differ, so the clocking is measured anew.
  void Move(const Port& port, Occurrence& to, Port& successor) {
    Side& side = placed_.port.Get() == &port ? placed_ : fixed_;
    side.product.Set(&to);
    side.port.Set(&successor);

    // The successor is updated first because its axis may be read below. Without both axes the old
    // angle stays.
    if (successor.Geometry()) successor.Geometry()->Update();
    const std::optional<QOTMathAxis> own = ShapeOf<QOTMathAxis>(placed_.port->Geometry());
    const std::optional<QOTMathAxis> local = ShapeOf<QOTMathAxis>(fixed_.port->Geometry());
    if (!own || !local) return;
    const QOTMathAxis seat = fixed_.product->Absolute() * *local;
    // Measured from the seat's up direction about the same axis as in Clock, so while the ports
    // meet, clocking by this angle again keeps the product where it is.
    clocking_ = seat.third.GetAngleTo(placed_.product->Absolute() * own->third, seat.first);
  }

 private:
  Side placed_;
  Side fixed_;
  double clocking_ = 0.0;
};

Port* PortOwnedBy(Occurrence* product, const QOTBaseUnknown* port) {
  auto* published = As<Port>(port);
  return product && published && published->Owner() == &product->Definition() ? published : nullptr;
}

}  // namespace

void MoveAssemblyConnection(const Occurrence& from, const Port& port, Occurrence& to, Port& successor) {
  AssemblyConnection* connection = AssemblyConnection::At(&from, &port);
  // If `to` is already on one side, the move would connect that product to itself, so the
  // connection stays as it was.
  const bool ring =
      connection && (connection->Placed().product.Get() == &to || connection->Fixed().product.Get() == &to);
  if (connection && !ring) connection->Move(port, to, successor);
}

}  // namespace host

using host::As;
using host::AssemblyConnection;

HRESULT QOTOrzProdLinkServices::GetPortConnectedPort(QOTBaseUnknown* product, QOTBaseUnknown* port,
                                                     QOTIPrdObject_var& otherProduct, QOTIPLMPort_var& otherPort,
                                                     QOTBaseUnknown_var& connection) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  AssemblyConnection* found = AssemblyConnection::At(product, port);
  connection = found;
  otherProduct = nullptr;
  otherPort = nullptr;
  // A free port is no error: the outputs are null and the result is S_FALSE.
  if (!found) return S_FALSE;
  const AssemblyConnection::Side& other = found->Placed().Is(product, port) ? found->Fixed() : found->Placed();
  otherProduct = other.product.Get();
  otherPort = other.port.Get();
  return S_OK;
}

HRESULT QOTOrzAsmServices::CreateMCX(QOTIPrdObject* product, QOTIPLMPort* port, QOTIPrdObject* fixedProduct,
                                     QOTIPLMPort* fixedPort, QOTBaseUnknown_var& connection) {
  connection = nullptr;
  host::Occurrence* placed = host::OccurrenceOf(product);
  host::Occurrence* fixed = host::OccurrenceOf(fixedProduct);
  host::Port* ownPort = host::PortOwnedBy(placed, port);
  host::Port* seat = host::PortOwnedBy(fixed, fixedPort);
  if (!ownPort || !seat || placed == fixed) return E_INVALIDARG;
  if (AssemblyConnection::At(placed, ownPort) || AssemblyConnection::At(fixed, seat) || !placed->MayEdit()) {
    return E_FAIL;
  }

  auto& made = fixed->Root().Definition().GetContainer().Create<AssemblyConnection>(*placed, *ownPort, *fixed, *seat);
  // Angle 0 brings the placed product to its seat. If that fails, the new node is deleted again,
  // so a failed call leaves no connection behind.
  if (FAILED(made.Clock(0.0))) {
    made.Delete();
    return E_FAIL;
  }
  connection = &made;
  return S_OK;
}

HRESULT QOTOrzAsmServices::DeleteMCX(QOTBaseUnknown* connection) {
  auto* found = As<AssemblyConnection>(connection);
  if (!found) return E_INVALIDARG;
  if (!found->MayEdit()) return E_FAIL;
  found->Delete();
  return S_OK;
}

HRESULT QOTOrzAsmServices::GetMCXClocking(QOTBaseUnknown* connection, QOTIPrdObject_var& product, double& angle) {
  if (!host::MayRead(HOST_CALLER)) return E_FAIL;
  const auto* found = As<AssemblyConnection>(connection);
  product = found && found->IsIntact() ? found->Placed().product.Get() : nullptr;
  // A connection that has lost a side gives E_FAIL, an object that is no connection E_INVALIDARG.
  // The angle is untouched in both cases.
  if (!product) return found ? E_FAIL : E_INVALIDARG;
  angle = found->Clocking();
  return S_OK;
}

HRESULT QOTOrzAsmServices::SetMCXClocking(QOTBaseUnknown* connection, QOTIPrdObject* product, QOTIPLMPort* port,
                                          double angle) {
  auto* found = As<AssemblyConnection>(connection);
  // The product and port must name the placed side, as that is the one that turns. A NaN or
  // infinite angle is refused before it can reach the placement.
  if (!found || !found->Placed().Is(product, port) || !std::isfinite(angle)) return E_INVALIDARG;
  return found->IsIntact() && found->MayEdit() ? found->Clock(angle) : E_FAIL;
}
