#pragma once

#include <knowledge/QOTILmvParm.h>

/// The attributes of a route that live in its geometry: "TZ_BendRadius", "TZ_MinTangentLength" and "NbPoints".
QOT_DECLARE_INTERFACE(QOTIRvxGeomAttributesAccess);
class QOTIRvxGeomAttributesAccess : public QOTInterface<IID_QOTIRvxGeomAttributesAccess> {
 public:
  virtual bool IsInDesignMode() = 0;
  virtual bool IsReadOnly(const QOTUnicodeString& name) = 0;
  virtual HRESULT GetAttribute(const QOTUnicodeString& name, QOTILmvParm_var& value) = 0;
  virtual HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm_var value) = 0;
  virtual QOTUnicodeString GetAttributeNLSName(const QOTUnicodeString& name) = 0;
  virtual QOTBaseUnknown_var GetAttributeEvents(const QOTUnicodeString& name) = 0;
  /// Counted, or null.
  virtual QOTBaseUnknown* GetAttributeParmEvents(const QOTUnicodeString& name) = 0;
};

/// Writes a domain attribute, and lets the geometry follow.
QOT_DECLARE_INTERFACE(QOTIRvxAttAccGeoMod);
class QOTIRvxAttAccGeoMod : public QOTInterface<IID_QOTIRvxAttAccGeoMod> {
 public:
  virtual HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) = 0;
};

/// A domain object whose geometry takes sizes from its attributes.
QOT_DECLARE_INTERFACE(QOTIOrzSyncGeom);
class QOTIOrzSyncGeom : public QOTInterface<IID_QOTIOrzSyncGeom> {
 public:
  virtual HRESULT SyncGeometry() = 0;
};
