/*
 * Builds the keys with which a connection table is searched for an object at one of its ports.
 * Both public methods run BuildConnectionKeys, which examines the object, then the port, and
 * gathers the findings in a Connection. That record then decides whether each key is read from the
 * object or from the port. The two methods differ only in giving the keys as texts or as
 * parameters.
 */
#include "tables/QOTEOrzConnectionTechnoTable.h"

#include <routing/QOTIOrzKinds.h>
#include <routing/QOTIOrzPorts.h>
#include <routing/QOTIRvxRoute.h>

#include "frame/Module.h"
#include "support/Domain.h"

namespace rvx {
namespace {

constexpr KeyColumn kStandard{"V_Standard", "Standard"};
constexpr KeyColumn kOutsideDiameter{"V_OutsideDiameter", "OutsideDiameter"};
constexpr KeyColumn kMaterialName{"V_MaterialName", "MaterialName"};

const RequiredColumns kRequiredColumns[] = {
    {kPipingDiscipline,
     {"NominalSize", "Standard", "EndStyle", "Rating", "WallThickness", "OutsideDiameter", "Material", "Type",
      "Robustness", "ProcessType", "Regulation", "Thickness", "Title"}},
};

/// An object at a port, and where its keys are read from.
struct Connection {
  // Null when the object is no route. A route gives the size keys from its own attributes, any
  // other object from those of the port.
  QOTIRvxRoute_var route;
  QOTIPLMPort_var productPort;
  bool isEquipment = false;
  QOTUnicodeString objectDiscipline;
  QOTUnicodeString portDiscipline;
  QOTIOrzAttribute_var objectAttributes;  ///< Null for an equipment.
  QOTIOrzAttribute_var portAttributes;    ///< Null for a port that is no product port.

  // True when either side has the discipline, since an equipment's port may have another one than
  // the equipment itself.
  bool Involves(const char* discipline) const { return objectDiscipline == discipline || portDiscipline == discipline; }
};

// Must run before ExaminePort, which compares the port with the discipline and the equipment flag
// set here. A support or an object outside the domain gives E_INVALIDARG; a missing discipline or
// missing attributes give E_FAIL.
HRESULT ExamineObject(QOTBaseUnknown* object, Connection& connection) {
  if (!QOTIOrzObject_var(object) || QOTISptSupportDefinitionOcc_var(object)) return E_INVALIDARG;
  connection.route = object;
  connection.objectDiscipline = DisciplineOf(object);
  connection.isEquipment = QOTIOrzEquipment_var(object) || DisciplineInterface<QOTIOrzEquipment>(object);
  // An equipment passes without a discipline or attributes of its own, so `objectAttributes` stays
  // null and later steps must not count on it.
  if (connection.isEquipment) return S_OK;

  connection.objectAttributes = DisciplineInterface<QOTIOrzAttribute>(object);
  return !connection.objectDiscipline.IsEmpty() && connection.objectAttributes ? S_OK : E_FAIL;
}

HRESULT ExaminePort(QOTBaseUnknown* port, Connection& connection) {
  connection.productPort = port;
  // A port of another kind is accepted, but leaves the port's discipline empty and its attributes
  // null.
  if (!connection.productPort) return S_OK;
  if (!QOTIOrzObject_var(port)) return E_INVALIDARG;
  connection.portDiscipline = DisciplineOf(port);
  connection.portAttributes = port;

  // An equipment has ports of many disciplines.
  const bool fits = connection.isEquipment || connection.portDiscipline == connection.objectDiscipline;
  // For anything but an equipment, the port must have the object's discipline: a piping port on a
  // raceway object gives E_FAIL, while on an equipment it passes.
  return connection.portAttributes && fits ? S_OK : E_FAIL;
}

/// Null when the end at which the port lies, or its style, cannot be told.
QOTILmvParm_var GetRouteEndStyleAtPort(const QOTIRvxRoute_var& route, const QOTIPLMPort_var& port) {
  constexpr int kFirstExtremity = 1;
  int extremity = 0;
  QOTISpecObject_var node;
  QOTILinkableObject_var geometry;
  if (FAILED(QOTFluPortServices::GetExtremityNodeFromRouteExtremityPort(route, port, extremity, node, geometry))) {
    return nullptr;
  }

  const QOTIOrzRoute_var domainRoute(route);
  QOTCountedList ends;
  QOTUnicodeString first;
  QOTUnicodeString second;
  // The styles come as a pair, first and second, so they can be matched to the ends only when the
  // route has exactly two.
  if (!domainRoute || FAILED(domainRoute->ListEndObjects(ends)) || ends.Size() != 2 ||
      FAILED(domainRoute->GetEndStyles(first, second))) {
    return nullptr;
  }
  // Either sign is enough for the first style: the port is the end object at index 1, or the route
  // reports extremity 1. Any other port is taken to lie at the second end.
  return TextParameter(kEndStyle.column, port == ends[1] || extremity == kFirstExtremity ? first : second);
}

bool AddEndStyleKey(const Connection& connection, SearchKeys& keys) {
  if (!connection.route || !connection.productPort) return keys.Read(kEndStyle, connection.portAttributes);
  const QOTILmvParm_var atThatEnd = GetRouteEndStyleAtPort(connection.route, connection.productPort);
  // When the style at that very end cannot be told, the route's own end style attribute is used
  // instead of failing.
  return atThatEnd ? keys.Add(kEndStyle, atThatEnd) : keys.Read(kEndStyle, connection.objectAttributes);
}

bool AddSizeKeys(const Connection& connection, SearchKeys& keys) {
  QOTIOrzAttribute* source = connection.route ? connection.objectAttributes : connection.portAttributes;
  const bool piping = connection.Involves(kPipingDiscipline);

  if (!keys.Read(kStandard, source)) return false;
  // A connection that involves neither piping nor raceway has no size keys and fails here.
  if (!piping && !connection.Involves(kRacewayDiscipline)) return false;
  if (!keys.Read(kNominalSize, source) || !AddEndStyleKey(connection, keys)) return false;
  // Rating is a key for piping alone.
  if (piping && !keys.Read(kRating, source)) return false;
  return keys.Read(kWallThickness, source) && piping && keys.Read(kOutsideDiameter, source);
}

bool AddMaterialKey(const Connection& connection, const QOTListValQOTUnicodeString& tableColumns, SearchKeys& keys) {
  // An equipment has no attributes to read a material from, so the search goes without that key,
  // which is no failure.
  if (connection.isEquipment) return true;
  for (const KeyColumn& key : {kMaterial, kMaterialName}) {
    // The first of the two columns that the table has decides: with both present only Material
    // becomes a key, even when reading it fails. Locate gives 0 for a column that is absent, and a
    // table with neither gets no material key.
    if (tableColumns.Locate(key.column) != 0) return keys.Read(key, connection.objectAttributes);
  }
  return true;
}

}  // namespace

HRESULT QOTEOrzConnectionTechnoTable::GetKeyValuesAtPort(const QOTBaseUnknown_var& object,
                                                         const QOTBaseUnknown_var& port,
                                                         QOTListValQOTUnicodeString& attributes,
                                                         QOTListValQOTUnicodeString& columns,
                                                         QOTListValQOTUnicodeString& values) {
  SearchKeys built;
  const HRESULT result = BuildConnectionKeys(object, port, built);
  // The lists are replaced whatever the result, so after a failure they can hold the keys read up
  // to then. Callers must test the result before they search.
  attributes = built.Attributes();
  columns = built.Columns();
  values = built.Texts();
  return result;
}

HRESULT QOTEOrzConnectionTechnoTable::GetKeyParametersAtPort(const QOTBaseUnknown_var& object,
                                                             const QOTBaseUnknown_var& port,
                                                             QOTListValQOTUnicodeString& attributes,
                                                             QOTListValQOTUnicodeString& columns,
                                                             QOTListValQOTILmvParm_var& keys) {
  SearchKeys built;
  const HRESULT result = BuildConnectionKeys(object, port, built);
  // Filled after a failure too, as in GetKeyValuesAtPort.
  attributes = built.Attributes();
  columns = built.Columns();
  keys = built.Parameters();
  return result;
}

HRESULT QOTEOrzConnectionTechnoTable::BuildConnectionKeys(QOTBaseUnknown* object, QOTBaseUnknown* port,
                                                          SearchKeys& keys) {
  // Success without keys would not do: a search without keys matches every row.
  const QOTIOrzWYDTable_var table(this);
  QOTListValQOTUnicodeString tableColumns;
  // The column names are needed later to choose the material column, so a table that cannot list
  // them fails before the object is looked at.
  if (!object || !port || !table || FAILED(table->GetColumnNames(tableColumns))) return E_FAIL;

  Connection connection;
  // The codes of the examining steps are passed on, so a caller can tell an unsuitable object or
  // port, E_INVALIDARG, from one whose data is missing, E_FAIL.
  if (const HRESULT result = ExamineObject(object, connection); FAILED(result)) return result;
  if (!Volatile()) return E_FAIL;
  if (const HRESULT result = ExaminePort(port, connection); FAILED(result)) return result;
  // The size keys come first and the material key is tried only when they succeed. Keys already
  // added stay in `keys` when a later one fails.
  return AddSizeKeys(connection, keys) && AddMaterialKey(connection, tableColumns, keys) ? S_OK : E_FAIL;
}

// C linkage keeps the exported name plain, so that the check can be looked up by name.
extern "C" QOT_EXPORT int QOTOrzIsAValidConnectionTechnoTable(QOTBaseUnknown* table) {
  return HasColumnsOfDiscipline(table, kRequiredColumns);
}

}  // namespace rvx
