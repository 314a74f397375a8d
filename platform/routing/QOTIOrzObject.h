#pragma once

#include <features/QOTISpecObject.h>
#include <knowledge/QOTILmvParm.h>
#include <knowledge/QOTIType.h>
#include <product/QOTIPrdObject.h>

inline constexpr char kPipingDiscipline[] = "QOTPiping";
inline constexpr char kHvacDiscipline[] = "QOTHVAC";
inline constexpr char kRacewayDiscipline[] = "QOTRaceway";

/// A product, or a port of one, that belongs to a discipline.
QOT_DECLARE_INTERFACE(QOTIOrzObject);
class QOTIOrzObject : public QOTInterface<IID_QOTIOrzObject> {
 public:
  virtual HRESULT GetDiscipline(QOTUnicodeString& discipline) = 0;
  /// The discipline's own implementation of an interface for this object, counted. An empty name stands for the
  /// object's own discipline.
  virtual HRESULT QueryDisciplineInterface(const QOTUnicodeString& discipline, const IID& iid, void** out) = 0;
};

// A domain object answers the one of these that names its discipline.
QOT_DECLARE_INTERFACE(QOTIOrzPipingObj);
class QOTIOrzPipingObj : public QOTInterface<IID_QOTIOrzPipingObj> {};
QOT_DECLARE_INTERFACE(QOTIOrzHvacObj);
class QOTIOrzHvacObj : public QOTInterface<IID_QOTIOrzHvacObj> {};
QOT_DECLARE_INTERFACE(QOTIOrzRwyObj);
class QOTIOrzRwyObj : public QOTInterface<IID_QOTIOrzRwyObj> {};

/// The attributes of a domain object. Both operations fail for an attribute that the object does not have.
QOT_DECLARE_INTERFACE(QOTIOrzAttribute);
class QOTIOrzAttribute : public QOTInterface<IID_QOTIOrzAttribute> {
 public:
  /// A counted copy that is the caller's own.
  virtual HRESULT GetAttribute(const QOTUnicodeString& name, QOTILmvParm** value) = 0;
  virtual HRESULT SetAttribute(const QOTUnicodeString& name, QOTILmvParm* value) = 0;
};

/// The reference of a domain object.
QOT_DECLARE_INTERFACE(QOTIOrzPhysReference);
class QOTIOrzPhysReference : public QOTInterface<IID_QOTIOrzPhysReference> {
 public:
  /// The first feature of that type directly under the part of the representation named.
  virtual HRESULT GetFeatureByType(const QOTUnicodeString& representation, const QOTUnicodeString& type,
                                   QOTISpecObject_var& feature) = 0;
  virtual HRESULT GetRepresentation(const QOTUnicodeString& name, QOTIPsiRepresentationInstance_var& instance,
                                    QOTIPsiRepresentationReference_var& representation) = 0;
};

/// A route, as what its discipline makes other objects for.
QOT_DECLARE_INTERFACE(QOTIOrzAppObject);
class QOTIOrzAppObject : public QOTInterface<IID_QOTIOrzAppObject> {
 public:
  /// The knowledge type of the 3D parts that insulate it.
  virtual HRESULT GetPartType(QOTIType_var& type) = 0;
};

/// The occurrence of a route.
QOT_DECLARE_INTERFACE(QOTIFluRouteOcc);
class QOTIFluRouteOcc : public QOTInterface<IID_QOTIFluRouteOcc> {
 public:
  virtual bool IsFlexible() = 0;
};

/// What a discipline designates. A QOTObject whose late type is the discipline's name answers it.
QOT_DECLARE_INTERFACE(QOTIOrzApplication);
class QOTIOrzApplication : public QOTInterface<IID_QOTIOrzApplication> {
 public:
  enum Option { kSectionOrientation = 6 };

  virtual HRESULT IsOptionActive(Option option, bool& active) = 0;
  /// The attribute that gives the size of a route or a port.
  virtual HRESULT GetAttributeName(QOTUnicodeString& name) = 0;
  HRESULT GetPortSizeAttributeName(QOTUnicodeString& name) { return GetAttributeName(name); }
  /// The knowledge type of the discipline's parts.
  virtual HRESULT GetTypeName(QOTUnicodeString& name) = 0;
};
