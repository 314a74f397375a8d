#pragma once

#include <runtime/QOTInterface.h>

/// An occurrence as what is drawn: the solids and surfaces that its part shows.
QOT_DECLARE_INTERFACE(QOTI3DGeoVisu);
class QOTI3DGeoVisu : public QOTInterface<IID_QOTI3DGeoVisu> {};
