#pragma once

#include <vector>

#include "host/runtime/Class.h"

namespace host {

class Node;

/// One edge of the model, from the node that holds it to its target. It counts a reference to the target, and it is
/// the only record of the edge: the target finds its users through the same link.
class Link {
 public:
  enum Kind : unsigned char {
    kInput,      ///< The owner is computed from the target, and is a user of it.
    kSource,     ///< The owner follows the target, but is not a user of it.
    kReference,  ///< The owner only names the target.
  };

  explicit Link(Node& owner, Node* target = nullptr, Kind kind = kInput);
  ~Link();
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  /// Marks the owner dirty, unless the link is a reference.
  void Set(Node* target);

  Node& Owner() const { return owner_; }
  Node* Target() const { return target_; }
  Kind GetKind() const { return kind_; }

 private:
  friend class Node;

  /// Links are chained in two rings: those of one owner, and those to one target.
  struct Ring {
    Link* previous = nullptr;
    Link* next = nullptr;
  };
  void Join(Link*& first, Ring Link::*ring);
  void Leave(Link*& first, Ring Link::*ring);
  Link* After(const Link* first, Ring Link::*ring) const;
  void Retarget(Node* target);

  Node& owner_;
  Node* target_ = nullptr;
  Ring ofOwner_;
  Ring toTarget_;
  Kind kind_;
  bool lost_ = false;  ///< The target was deleted. The owner cannot be updated until the link is set again.
};

template <class T>
class LinkTo : public Link {
 public:
  explicit LinkTo(Node& owner, T* target = nullptr, Kind kind = kInput) : Link(owner, target, kind) {}

  void Set(T* target) { Link::Set(target); }
  T* Get() const { return static_cast<T*>(Target()); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Target() != nullptr; }
};

/// Keeps nodes alive, and deletes them all when it closes.
class NodeStore {
 public:
  NodeStore() = default;
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;
  ~NodeStore() { Close(); }

  void Keep(Node& node);
  void Close();
  const std::vector<Ref<Node>>& Nodes() const { return nodes_; }

 private:
  friend class Node;
  void Drop(Node& node);

  std::vector<Ref<Node>> nodes_;
};

/// Anything that is computed from other things, or that others are computed from. An edit only marks what depends on
/// it as dirty; nothing is recomputed until an update asks for it.
class Node : public Class<Node, Object> {
 public:
  /// Recomputes this node and its dirty inputs. Fails on a cycle, a lost input or a failed computation, and then
  /// leaves the last good results in place.
  virtual HRESULT Update();
  bool IsDirty() const { return dirty_; }
  void MarkDirty();

  /// Clears the links to and from this node. Handles to it stay safe.
  void Delete();
  bool IsDeleted() const { return deleted_; }
  /// What an interface operation asks before it edits the node: it is not deleted, and the fault point lets it pass.
  bool MayEdit() const;

  /// The links that name this node, oldest first.
  std::vector<Link*> IncomingLinks() const;
  /// The links that this node holds, oldest first.
  std::vector<Link*> OutgoingLinks() const;

 protected:
  /// Computes the result from the results of the inputs.
  virtual HRESULT Compute() { return S_OK; }
  virtual void OnDelete() {}
  /// Whether the store lets go of this node once its last user is deleted.
  virtual bool ExistsForItsUsers() const { return false; }

  /// For a read: computes a node that has never had a result, and recomputes nothing.
  void EnsureResult();
  void MarkDependentsDirty();

 private:
  friend class Link;
  friend class NodeStore;
  class Evaluation;

  Link* outgoing_ = nullptr;
  Link* incoming_ = nullptr;
  NodeStore* store_ = nullptr;
  int slot_ = 0;
  bool dirty_ = true;
  bool hasResult_ = false;
  bool evaluating_ = false;
  bool deleted_ = false;
};

}  // namespace host
