#pragma once

#include <knowledge/QOTILmvParm.h>

QOT_DECLARE_INTERFACE(QOTIRvxCablewaySegment);
class QOTIRvxCablewaySegment : public QOTInterface<IID_QOTIRvxCablewaySegment> {
 public:
  virtual HRESULT GetSubtype(QOTUnicodeString& subtype) = 0;
  // The sizes of the section as they were when this view first read them.
  virtual HRESULT GetFirstDimension(QOTILmvParm_var& dimension) = 0;
  virtual HRESULT GetSecondDimension(QOTILmvParm_var& dimension) = 0;
  virtual HRESULT GetPLMReference(QOTBaseUnknown_var& reference) = 0;
};

QOT_DECLARE_INTERFACE(QOTIRvxMultiBranchableInstance);
class QOTIRvxMultiBranchableInstance : public QOTInterface<IID_QOTIRvxMultiBranchableInstance> {
 public:
  /// Counted. `reference` must hold null on entry.
  virtual HRESULT GetReferenceProduct(QOTBaseUnknown** reference) = 0;
};

QOT_DECLARE_INTERFACE(QOTIRvxMultiBranchableReference);
class QOTIRvxMultiBranchableReference : public QOTInterface<IID_QOTIRvxMultiBranchableReference> {
 public:
  /// Of `entity` or, when that is null, of this reference. Always S_OK.
  virtual HRESULT GetElecSubtype(QOTUnicodeString& subtype, QOTBaseUnknown* entity) = 0;
};
