#include "route/QOTERvxGeometryFactory.h"

#include <features/QOTIPVQFactory.h>
#include <knowledge/QOTILmvParmFactory.h>

#include "support/Features.h"
#include "support/Guarded.h"
#include "support/Results.h"
#include "support/Units.h"

namespace rvx {

HRESULT QOTERvxGeometryFactory::CreatePoint(const QOTMathPoint& position, const QOTISpecObject_var& set,
                                            QOTISpecObject** point, int show, int update) {
  if (!Reset(point) || !set) return E_INVALIDARG;

  return Guarded([&] {
    const QOTIPVQFactory_var shapes(this);
    const QOTILmvParmFactory_var parameters(this);
    if (!shapes || !parameters) return E_FAIL;

    const QOTILmvParm_var x = parameters->CreateLength("X", ToMetres(position.x));
    const QOTILmvParm_var y = parameters->CreateLength("Y", ToMetres(position.y));
    const QOTILmvParm_var z = parameters->CreateLength("Z", ToMetres(position.z));
    const QOTISpecObject_var made = shapes->CreatePointFromParameters(x, y, z);
    if (!made) return E_FAIL;

    if (show == kHidden) Hide(made);
    const QOTIDescendants_var father(set);
    const QOTIPVQProceduralView_var view(made);
    if (father && view) view->InsertInProceduralView(father, QOTIPVQProceduralView::kAppend);
    if (update != 0) UpdateFeature(made);
    return QOTHandOut(made, point);
  });
}

}  // namespace rvx
