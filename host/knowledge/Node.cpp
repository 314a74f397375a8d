/*
 * Maintains a graph of nodes joined by counted links, and recomputes what has changed. Each Link
 * sits in two rings, its owner's outgoing links and its target's incoming ones. Changes spread
 * dirty flags along incoming links to the dependents, while Update and EnsureResult walk outgoing
 * links to compute inputs first. A NodeStore keeps its nodes alive until Delete takes them out of
 * the graph.
 */
#include "host/knowledge/Node.h"

#include "host/runtime/FaultPoint.h"

namespace host {

Link::Link(Node& owner, Node* target, Kind kind) : owner_(owner), kind_(kind) {
  Join(owner_.outgoing_, &Link::ofOwner_);
  if (target) Set(target);
}

Link::~Link() {
  // The owner must still exist here, since its ring is being changed.
  Leave(owner_.outgoing_, &Link::ofOwner_);
  Retarget(nullptr);
}

void Link::Set(Node* target) {
  // A deleted target leaves the link empty but marked lost, which makes evaluation fail. A null
  // target is merely empty and does no harm.
  const bool gone = target && target->deleted_;
  Retarget(gone ? nullptr : target);
  lost_ = gone;
  if (kind_ != kReference) owner_.MarkDirty();
}

void Link::Retarget(Node* target) {
  if (target == target_) return;
  // target_ is a plain pointer that carries a count. Adopt takes over the old count and gives it
  // up on return, after the link has left the old target's ring, since that may destroy the node.
  const auto previous = Ref<Node>::Adopt(target_);
  if (target_) Leave(target_->incoming_, &Link::toTarget_);
  target_ = Ref<Node>(target).Detach();
  if (target_) Join(target_->incoming_, &Link::toTarget_);
}

void Link::Join(Link*& first, Ring Link::*ring) {
  if (!first) {
    first = this;
    this->*ring = {this, this};
    return;
  }
  // The first link's previous is the last, so appending needs no walk. Adding C to A, B gives C
  // the neighbours B and A.
  Link* last = (first->*ring).previous;
  this->*ring = {last, first};
  (last->*ring).next = this;
  (first->*ring).previous = this;
}

void Link::Leave(Link*& first, Ring Link::*ring) {
  // Copies both neighbours before any write. A link alone in its ring is its own neighbour, and
  // the ring then becomes empty.
  const auto [previous, next] = this->*ring;
  (previous->*ring).next = next;
  (next->*ring).previous = previous;
  if (first == this) first = next == this ? nullptr : next;
}

Link* Link::After(const Link* first, Ring Link::*ring) const {
  Link* next = (this->*ring).next;
  return next == first ? nullptr : next;
}

void NodeStore::Keep(Node& node) {
  node.store_ = this;
  node.slot_ = static_cast<int>(nodes_.size());
  nodes_.emplace_back(&node);
}

void NodeStore::Drop(Node& node) {
  node.store_ = nullptr;
  // The last node moves into the freed slot, which avoids shifting the others but changes their
  // order. Dropping slot 1 of 5 puts the node from slot 4 there.
  nodes_.back()->slot_ = node.slot_;
  std::swap(nodes_[node.slot_], nodes_.back());
  // Holds the node until the list is whole again, as releasing it may destroy it.
  const Ref<Node> dropped = std::move(nodes_.back());
  nodes_.pop_back();
}

void NodeStore::Close() {
  while (!nodes_.empty()) nodes_.back()->Delete();
}

/// A depth-first walk over the inputs that are due, which computes each after its own. It keeps its own stack, since
/// a chain of features can be as long as a route.
class Node::Evaluation {
 public:
  using IsDue = bool (*)(const Node&);

  explicit Evaluation(IsDue isDue) : isDue_(isDue) {}
  Evaluation(const Evaluation&) = delete;
  Evaluation& operator=(const Evaluation&) = delete;
  ~Evaluation() {
    // After a failure, nodes are still on the stack; their marks must go, or a later walk would
    // take them for a cycle.
    for (const Visit& visit : stack_) visit.node->evaluating_ = false;
  }

  HRESULT Run(Node& target) {
    if (!Enter(target)) return E_FAIL;
    while (!stack_.empty()) {
      Visit& visit = stack_.back();
      const Link* link = visit.nextLink;
      if (!link) {
        if (const HRESULT result = Finish(*visit.node); FAILED(result)) return result;
        continue;
      }
      // Must advance before Enter, which may grow the stack and invalidate `visit`.
      visit.nextLink = link->After(visit.node->outgoing_, &Link::ofOwner_);
      if (link->kind_ == Link::kReference) continue;
      if (link->lost_ || (link->target_ && !Enter(*link->target_))) return E_FAIL;
    }
    return S_OK;
  }

 private:
  struct Visit {
    Node* node;
    const Link* nextLink;
  };

  bool Enter(Node& node) {
    if (node.deleted_) return false;
    // A node that is not due counts as success without a visit.
    if (!isDue_(node)) return true;
    // The mark stays set from the push until Finish, so meeting it again means that the node
    // depends on itself.
    if (node.evaluating_) return false;
    node.evaluating_ = true;
    stack_.push_back({&node, node.outgoing_});
    return true;
  }

  HRESULT Finish(Node& node) {
    if (const HRESULT result = node.Compute(); FAILED(result)) return result;
    node.hasResult_ = true;
    node.dirty_ = false;
    for (const Link* link = node.outgoing_; link; link = link->After(node.outgoing_, &Link::ofOwner_)) {
      // EnsureResult does not recompute inputs that have an outdated result. A node built on one
      // stays dirty, so that a later Update computes both again.
      if (link->kind_ != Link::kReference && link->target_ && link->target_->dirty_) node.dirty_ = true;
    }
    node.evaluating_ = false;
    stack_.pop_back();
    return S_OK;
  }

  IsDue isDue_;
  std::vector<Visit> stack_;
};

HRESULT Node::Update() {
  // Can stop at clean nodes because MarkDirty has flagged everything that depends on a change.
  return Evaluation([](const Node& node) { return node.dirty_; }).Run(*this);
}

void Node::EnsureResult() {
  if (!hasResult_) Evaluation([](const Node& node) { return !node.hasResult_; }).Run(*this);
}

void Node::MarkDirty() {
  // What depends on a dirty node is dirty already.
  if (!std::exchange(dirty_, true)) MarkDependentsDirty();
}

void Node::MarkDependentsDirty() {
  if (!incoming_) return;
  std::vector<Node*> pending{this};
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    for (const Link* link = node->incoming_; link; link = link->After(node->incoming_, &Link::toTarget_)) {
      // A node is pushed only when its flag changes, so each is handled once and the walk ends
      // even on a cycle.
      if (link->kind_ != Link::kReference && !std::exchange(link->owner_.dirty_, true))
        pending.push_back(&link->owner_);
    }
  }
}

void Node::Delete() {
  // The flag must be set before the incoming links are reset: Set then sees a deleted target and
  // takes the link out of the ring. Otherwise that loop would never end.
  if (std::exchange(deleted_, true)) return;
  // The links and the store may hold the last counts on this node.
  const Ref<Node> keptUntilDone(this);
  OnDelete();
  while (incoming_) incoming_->Set(this);  // A link to a deleted node is lost.
  for (Link* link = outgoing_; link; link = link->After(outgoing_, &Link::ofOwner_)) {
    // Keeps the input alive while it is examined, since the link may have held its last count.
    const Ref<Node> input(link->target_);
    link->Retarget(nullptr);
    // An input that exists just for its users leaves the store with the last of them. With two
    // links to it, this happens at the second.
    if (input && input->store_ && !input->incoming_ && input->ExistsForItsUsers()) input->store_->Drop(*input);
  }
  if (store_) store_->Drop(*this);
}

bool Node::MayEdit() const { return !deleted_ && PassFaultPoint(); }

std::vector<Link*> Node::IncomingLinks() const {
  // A copy, so the caller can retarget links while going through it.
  std::vector<Link*> links;
  for (Link* link = incoming_; link; link = link->After(incoming_, &Link::toTarget_)) links.push_back(link);
  return links;
}

std::vector<Link*> Node::OutgoingLinks() const {
  std::vector<Link*> links;
  for (Link* link = outgoing_; link; link = link->After(outgoing_, &Link::ofOwner_)) links.push_back(link);
  return links;
}

}  // namespace host
