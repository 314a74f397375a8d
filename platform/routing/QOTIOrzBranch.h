#pragma once

#include <features/QOTISpecObject.h>

/// An electrical branch: a curve through its members. The members that are branch points divide it into segments.
/// The caller deletes the lists.
QOT_DECLARE_INTERFACE(QOTIOrzBranch);
class QOTIOrzBranch : public QOTInterface<IID_QOTIOrzBranch> {
 public:
  enum MemberKind { kPassingPoints = 0x8, kBranchPoints = 0x400 };

  /// The members of the kinds whose bits are set. The host lists them in their order along the branch, whatever the
  /// flags are.
  virtual HRESULT ListMembers(QOTListValQOTBaseUnknown_var*& members, int kinds, bool withSupports, bool ordered) = 0;
  virtual HRESULT ListSegments(QOTListValQOTBaseUnknown_var*& segments, bool ordered) = 0;
  virtual HRESULT GetCurve(QOTBaseUnknown** curve) = 0;
};

/// In millimetres.
QOT_DECLARE_INTERFACE(QOTIOrzBranchProperties);
class QOTIOrzBranchProperties : public QOTInterface<IID_QOTIOrzBranchProperties> {
 public:
  virtual HRESULT GetLength(double& length) = 0;
  virtual HRESULT GetBendRadius(double& radius) = 0;
};

QOT_DECLARE_INTERFACE(QOTIOrzBranchPoint);
class QOTIOrzBranchPoint : public QOTInterface<IID_QOTIOrzBranchPoint> {};

QOT_DECLARE_INTERFACE(QOTIOrzSegmentProperties);
class QOTIOrzSegmentProperties : public QOTInterface<IID_QOTIOrzSegmentProperties> {
 public:
  /// What the segment carries; "NONE" for one that carries nothing.
  virtual HRESULT GetSegmentString(QOTUnicodeString& text) = 0;
};

QOT_DECLARE_INTERFACE(QOTIOrzSegmentProfileMgt);
class QOTIOrzSegmentProfileMgt : public QOTInterface<IID_QOTIOrzSegmentProfileMgt> {
 public:
  /// The type is a QOTWqmProfileType; the sizes are in millimetres.
  virtual HRESULT GetProfile(int& type, double& firstDimension, double& secondDimension, double& cornerRadius) = 0;
};

class QOTRvxElecServices {
 public:
  /// Of an electrical product, or of the one that a feature belongs to.
  static HRESULT GetSubtypeFromElecEntity(QOTBaseUnknown* entity, QOTUnicodeString& subtype);
  static HRESULT GetPLMReferenceFromSegment(const QOTBaseUnknown_var& segment, QOTBaseUnknown_var& reference);
};
