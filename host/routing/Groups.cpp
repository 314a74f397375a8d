/*
 * Keeps track of which group and which logical lines an occurrence belongs to. The record is
 * attached to the occurrence, and the groups hold no list of members; adding a member edits that
 * record, and the queries read it.
 */
#include "host/routing/Groups.h"

#include "host/product/Product.h"
#include "host/runtime/Dictionary.h"
#include "host/runtime/FaultPoint.h"
#include "host/runtime/Lifetime.h"

namespace host {
namespace {

struct Memberships final : Class<Memberships, Object> {
  // One owner at most, but any number of lines. These handles are what keeps a group alive through
  // its members.
  QOTIOrzGroup_var owner;
  QOTListValQOTBaseUnknown_var lines;
};

template <class Edit>
HRESULT EditMemberships(QOTBaseUnknown* member, Edit edit) {
  auto* occurrence = As<Occurrence>(member);
  if (!occurrence) return E_INVALIDARG;
  if (!occurrence->MayEdit()) return E_FAIL;
  edit(AttachmentOf<Memberships>(*occurrence));
  return S_OK;
}

class Group final : public QOTImplements<QOTIOrzGroup> {
 public:
  HRESULT AddMember(QOTBaseUnknown* occurrence) override {
    // A later group takes the place of the earlier one, without an error.
    return EditMemberships(occurrence, [&](Memberships& memberships) { memberships.owner = this; });
  }
};

class LogicalLine final : public QOTImplements<QOTIOrzLogicalLine> {
 public:
  HRESULT AddMember(QOTBaseUnknown* occurrence) override {
    return EditMemberships(occurrence, [&](Memberships& memberships) {
      // Locate gives 0 for what is not in the list, so adding a member twice leaves one entry.
      if (memberships.lines.Locate(this) == 0) memberships.lines.Append(this);
    });
  }
};

class Member final : public View<Occurrence, QOTIOrzGroupable> {
 public:
  HRESULT GetOwningGroup(QOTIOrzGroup_var& group) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    group = AttachmentOf<Memberships>(Subject()).owner;
    return Subject().IsDeleted() ? E_FAIL : S_OK;
  }

  HRESULT ListGroups(QOTListPtrQOTBaseUnknown& groups) override {
    if (!MayRead(HOST_CALLER)) return E_FAIL;
    if (Subject().IsDeleted()) return E_FAIL;
    const Memberships& memberships = AttachmentOf<Memberships>(Subject());
    // Appends to what the list already holds, the owner first, as GroupsOf does.
    if (memberships.owner) QOTAppendCounted(groups, memberships.owner);
    for (const QOTBaseUnknown_var& line : memberships.lines) QOTAppendCounted(groups, line);
    return S_OK;
  }
};

const Offer<Member> kMember;

}  // namespace

QOTIOrzGroup_var MakeGroup() { return QOTMake<Group>(); }
QOTIOrzLogicalLine_var MakeLogicalLine() { return QOTMake<LogicalLine>(); }

std::vector<QOTBaseUnknown*> GroupsOf(const Occurrence& occurrence) {
  std::vector<QOTBaseUnknown*> groups;
  // Looks the record up and accepts that there is none. The pointers returned are not counted:
  // they rely on the record to keep the groups alive.
  const auto* memberships = As<Memberships>(Lifetime::FindAttachment(occurrence, Memberships::ClassId()));
  if (!memberships) return groups;
  if (memberships->owner) groups.push_back(memberships->owner);
  for (const QOTBaseUnknown_var& line : memberships->lines) groups.push_back(line);
  return groups;
}

}  // namespace host
