/*
 * Lets routing code read a product's load mode or switch it to design, look up the geometry of a
 * port, and obtain through a factory the interface that deletes features.
 */
#pragma once

#include <routing/QOTIOrzPorts.h>

// The values have a gap at 2, so a range check from 0 to 3 does not prove that an integer is a
// named mode.
enum PLMRepLoadMode { kStructureMode = 0, kVisualizationMode = 1, kDesignMode = 3 };

class QOTOrzPLMObjServices {
 public:
  static HRESULT ChangeToDesign(QOTBaseUnknown* product);
  static HRESULT GetLoadMode(QOTBaseUnknown* product, PLMRepLoadMode& mode);
  static HRESULT GetPortGeometry(QOTIPrdObject* product, QOTIPLMPort* port, QOTILinkableObject** geometry) {
    return QOTOrzPortServices::GetPortGeometry(product, port, geometry);
  }
};

QOT_DECLARE_INTERFACE(QOTIOrzLifeCycleServices);
class QOTIOrzLifeCycleServices : public QOTInterface<IID_QOTIOrzLifeCycleServices> {
 public:
  /// Deletes a feature, with everything that is filed under it.
  virtual HRESULT DeleteObject(QOTBaseUnknown* feature) = 0;
};

class QOTOrzServicesFactory {
 public:
  static HRESULT CreateQOTIOrzLifeCycleServices(QOTIOrzLifeCycleServices** services);
};
