#pragma once

#include <runtime/QOTInterface.h>
#include <runtime/QOTList.h>

/// A group that owns its members: joining one means leaving the other.
QOT_DECLARE_INTERFACE(QOTIOrzGroup);
class QOTIOrzGroup : public QOTInterface<IID_QOTIOrzGroup> {
 public:
  virtual HRESULT AddMember(QOTBaseUnknown* occurrence) = 0;
};

/// A group that only names its members, which may be in any number of lines.
QOT_DECLARE_INTERFACE(QOTIOrzLogicalLine);
class QOTIOrzLogicalLine : public QOTInterface<IID_QOTIOrzLogicalLine> {
 public:
  virtual HRESULT AddMember(QOTBaseUnknown* occurrence) = 0;
};

/// An occurrence, as a member.
QOT_DECLARE_INTERFACE(QOTIOrzGroupable);
class QOTIOrzGroupable : public QOTInterface<IID_QOTIOrzGroupable> {
 public:
  /// Succeeds with null when there is none.
  virtual HRESULT GetOwningGroup(QOTIOrzGroup_var& group) = 0;
  /// Appends the groups of both kinds, counted.
  virtual HRESULT ListGroups(QOTListPtrQOTBaseUnknown& groups) = 0;
};
