// Stepping, touching pairs and the Enter/Stay/Exit callbacks.

#include <algorithm>
#include <iterator>

#include "engine/core/game_object.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

using Phase = PairPhase;

ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kObjectCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
  auto* body = static_cast<BodyRecord*>(object->getUserPointer());
  if (body->solids.empty()) return nullptr;
  if (body->direct) return body->solids[0];
  for (ColliderRecord* r : body->solids)
    if (r->childIndex == childIndex) return r;
  return nullptr;
}

// A listener and the liveness of the component behind it.
struct Listener {
  ICollisionListener* listener;
  std::shared_ptr<LifeFlag> alive;
};

// Makes `cache` current for the object's component list.
void Refresh(const GameObject& object, ListenerCache& cache) {
  const auto& components = object.components();
  bool fresh = cache.components.size() == components.size();
  for (size_t i = 0; fresh && i < components.size(); ++i) fresh = cache.components[i] == components[i]->lifeFlag();
  if (fresh) return;
  cache.components.clear();
  cache.listeners.clear();
  cache.interfaces.clear();
  for (size_t i = 0; i < components.size(); ++i) {
    cache.components.push_back(components[i]->lifeFlag());
    if (auto* l = dynamic_cast<ICollisionListener*>(components[i].get())) {
      cache.listeners.push_back(i);
      cache.interfaces.push_back(l);
    }
  }
}

// The listeners of an active object, through `cache` when given.
void ListenersOf(const GameObject& object, ListenerCache* cache, std::vector<Listener>& out) {
  out.clear();
  if (!object.activeInHierarchy() || object.isDestroying()) return;
  const auto& components = object.components();
  if (cache) {
    Refresh(object, *cache);
    for (size_t k = 0; k < cache->listeners.size(); ++k) {
      Component* c = components[cache->listeners[k]].get();
      if (!c->isDestroying()) out.push_back({cache->interfaces[k], c->lifeFlag()});
    }
    return;
  }
  for (ICollisionListener* l : object.GetComponents<ICollisionListener>())
    if (auto* c = dynamic_cast<Component*>(l)) out.push_back({l, c->lifeFlag()});
}

// Whether a Stay delivered to the object could reach a handler that does something.
bool HearsStay(const GameObject& object, ListenerCache& cache, bool trigger) {
  if (!object.activeInHierarchy() || object.isDestroying()) return false;
  Refresh(object, cache);
  const auto& components = object.components();
  for (size_t k = 0; k < cache.listeners.size(); ++k) {
    if (components[cache.listeners[k]]->isDestroying()) continue;
    const ICollisionListener* l = cache.interfaces[k];
    if (trigger ? l->hearsTriggerStay() : l->hearsCollisionStay()) return true;
  }
  return false;
}

// The same for one side of a pair: its collider's object and the object of its body.
bool SideHearsStay(const Ref<Collider>& selfRef, bool trigger) {
  Collider* self = selfRef.get();
  if (!self) return false;
  ColliderRecord* record = PhysicsWorldImpl::RecordOf(*self);
  if (!record) return true;  // not cached: let the delivery look
  if (HearsStay(self->gameObject(), record->listeners, trigger)) return true;
  Rigidbody* rb = self->attachedRigidbody();
  return rb && &rb->gameObject() != &self->gameObject() && HearsStay(rb->gameObject(), record->bodyListeners, trigger);
}

// What one side of a pair is told.
struct SideView {
  Phase phase;
  bool trigger;
  const ContactTouch* touch;     // contacts and velocities; null for exits
  Vec3 relativeVelocity;  // b's minus a's
};

// Calls one side's listeners: `self` hears about `other`.
void DeliverSide(const SideView& e, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, bool selfIsA) {
  Collider* self = selfRef.get();
  if (!self || !otherRef) return;
  // Gather first (no listener runs yet); most objects have none.
  ColliderRecord* record = PhysicsWorldImpl::RecordOf(*self);
  GameObject* objects[2] = {&self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  std::vector<Listener> listeners, more;
  ListenersOf(*objects[0], record ? &record->listeners : nullptr, listeners);
  if (objects[1]) ListenersOf(*objects[1], record ? &record->bodyListeners : nullptr, more);
  if (listeners.empty() && more.empty()) return;
  listeners.insert(listeners.end(), more.begin(), more.end());
  std::optional<Collision> collision;
  for (const Listener& l : listeners) {
    if (!l.alive->alive) continue;
    const Collider* other = otherRef.get();
    if (!other) return;
    if (e.trigger) {
      if (e.phase == Phase::Enter) l.listener->OnTriggerEnter(*other);
      else if (e.phase == Phase::Stay) l.listener->OnTriggerStay(*other);
      else l.listener->OnTriggerExit(*other);
      continue;
    }
    if (!collision) {
      collision.emplace();
      collision->collider = otherRef;
      collision->rigidbody = other->attachedRigidbody();
      collision->gameObject = &other->gameObject();
      collision->relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
      if (e.touch) {
        collision->contactCount = e.touch->count;
        for (int i = 0; i < e.touch->count; ++i) {
          collision->contacts[size_t(i)] = e.touch->contacts[size_t(i)];
          if (!selfIsA) collision->contacts[size_t(i)].normal = -e.touch->contacts[size_t(i)].normal;
        }
      }
    }
    if (e.phase == Phase::Enter) l.listener->OnCollisionEnter(*collision);
    else if (e.phase == Phase::Stay) l.listener->OnCollisionStay(*collision);
    else l.listener->OnCollisionExit(*collision);
  }
}

bool KeyLess(const PairState& p, PairKey k) { return p.key < k; }

}  // namespace

StepDispatcher::StepDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&StepDispatcher::NearCallback);
}

void StepDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                  const btDispatcherInfo& info) {
  const uint64_t step = static_cast<StepDispatcher&>(dispatcher).step;
  auto unchanged = [step](const btCollisionObject* trigger, const btCollisionObject* other) {
    if (trigger->getUserIndex() != kObjectCollider) return false;
    const auto* r = static_cast<const ColliderRecord*>(trigger->getUserPointer());
    if (!r->builtTrigger || r->body || r->character || r->posedStep >= step) return false;
    const btRigidBody* body = btRigidBody::upcast(other);
    return body && body->getUserIndex() != kObjectCollider &&
           static_cast<const BodyRecord*>(body->getUserPointer())->asleepSteps >= 2 && !body->isActive();
  };
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Without an algorithm the pair was never tested: its first test always runs.
  if (pair.m_algorithm && (unchanged(a, b) || unchanged(b, a))) return;
  defaultNearCallback(pair, dispatcher, info);
}

void PhysicsWorldImpl::Step(float dt) {
  SetFixedDelta(dt);
  Sync();
  for (auto& b : bodies) {
    const bool active = b->body->isActive();
    // Asleep since before the last step: what that step recorded still holds (a body falls asleep
    // with its velocity cleared, and whatever sets one wakes it).
    if (!active && b->asleepSteps == 2) continue;
    b->preStepVelocity = FromBt(b->body->getLinearVelocity());
    b->activeBeforeStep = active;
    b->asleepSteps = active ? 0 : b->asleepSteps + 1;
  }
  world.stepSimulation(dt, 0);
  ++dispatcher.step;
  WriteBackBodies();
  UpdatePairs();
}

Vec3 PhysicsWorldImpl::VelocityOf(const ColliderRecord& r) const {
  if (r.character) return r.character->velocity();
  if (!r.body) return {};
  if (r.body->kinematic) return FromBt(r.body->body->getLinearVelocity());
  return r.body->preStepVelocity;
}

const PairState* PhysicsWorldImpl::FindPair(PairKey key) const {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key, KeyLess);
  return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorldImpl::UpdatePairs() {
  // 1. Touching pairs of this step, from the contact manifolds.
  std::vector<ContactTouch>& found = foundTouches;
  found.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    int n = manifold->getNumContacts();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = manifold->getContactPoint(j);
      ColliderRecord* c0 = ColliderOf(manifold->getBody0(), pt.m_index0);
      ColliderRecord* c1 = ColliderOf(manifold->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool trigger = c0->builtTrigger || c1->builtTrigger;
      if (trigger && pt.getDistance() > 0) continue;  // near, not yet inside
      bool swap = c1->id < c0->id;
      PairKey key{swap ? c1->id : c0->id, swap ? c0->id : c1->id};
      if (found.empty() || found.back().key != key) {
        ContactTouch& t = found.emplace_back();
        t.key = key;
        t.a = swap ? c1 : c0;
        t.b = swap ? c0 : c1;
        t.trigger = trigger;
      }
      ContactTouch& t = found.back();
      if (trigger || t.count == 4) continue;
      // Bullet's normal points from body 1 toward body 0.
      Vec3 normal = FromBt(pt.m_normalWorldOnB);
      t.contacts[size_t(t.count++)] = {(FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f,
                                       swap ? -normal : normal, float(pt.getDistance())};
    }
  }
  // Sorted by pair; a pair found in several manifolds becomes one touch.
  std::vector<uint32_t>& order = touchOrder;
  order.resize(found.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return found[x].key < found[y].key; });
  touches.clear();
  for (uint32_t i : order) {
    if (!touches.empty() && touches.back().key == found[i].key) {
      ContactTouch& into = touches.back();
      for (int k = 0; k < found[i].count && into.count < 4; ++k) into.contacts[size_t(into.count++)] = found[i].contacts[size_t(k)];
      continue;
    }
    touches.push_back(found[i]);
  }

  // 2. Compare with the pairs of the last step (both sorted by key).
  std::vector<PairEvent>& events = pairEvents;
  std::vector<PairState>& next = nextPairs;
  events.clear();
  next.clear();
  auto old = pairs.begin();
  auto exitOf = [&](PairState& p) {
    PairEvent& e = events.emplace_back();
    e.phase = Phase::Exit;
    e.key = p.key;
    e.trigger = p.trigger;
    e.ended = std::move(p);
  };
  for (size_t i = 0; i < touches.size(); ++i) {
    const ContactTouch& t = touches[i];
    while (old != pairs.end() && old->key < t.key) exitOf(*old++);
    bool had = old != pairs.end() && old->key == t.key;
    PairState state;
    if (had) {
      if (old->trigger == t.trigger) {
        state = std::move(*old);
      } else {
        exitOf(*old);
        had = false;
      }
      ++old;
    }
    if (!had) state = PairState{t.key, t.a->collider, t.b->collider, t.trigger};
    PairEvent& e = events.emplace_back();
    e.phase = had ? Phase::Stay : Phase::Enter;
    e.key = t.key;
    e.trigger = t.trigger;
    e.touch = int(i);
    e.pair = next.size();
    next.push_back(std::move(state));
  }
  while (old != pairs.end()) exitOf(*old++);
  pairs.swap(next);
  next.clear();
  // Triggers are told no velocity.
  std::vector<Vec3>& relative = relativeVelocities;
  relative.resize(touches.size());
  for (size_t i = 0; i < touches.size(); ++i)
    if (!touches[i].trigger) relative[i] = VelocityOf(*touches[i].b) - VelocityOf(*touches[i].a);

  // 3. Callbacks, in pair order. A listener may end pairs (disable, deactivate):
  //    those are skipped from then on, having had their exit already.
  for (const PairEvent& e : events) {
    if (e.phase == Phase::Exit) {
      SideView view{e.phase, e.trigger, nullptr, {}};
      DeliverSide(view, e.ended.a, e.ended.b, true);
      DeliverSide(view, e.ended.b, e.ended.a, false);
      continue;
    }
    const ContactTouch& t = touches[size_t(e.touch)];
    SideView view{e.phase, e.trigger, &t, relative[size_t(e.touch)]};
    auto current = [&]() -> const PairState* {
      if (e.pair < pairs.size() && pairs[e.pair].key == e.key) return &pairs[e.pair];
      return FindPair(e.key);
    };
    const PairState* p = current();
    if (!p || p->trigger != e.trigger) continue;
    // Most touching pairs rest with no one listening for Stay on either side.
    if (e.phase == Phase::Stay && !SideHearsStay(p->a, e.trigger) && !SideHearsStay(p->b, e.trigger)) continue;
    Ref<Collider> a = p->a, b = p->b;  // copies: the pair may end during the call
    DeliverSide(view, a, b, true);
    p = current();
    if (!p || p->trigger != e.trigger) continue;
    DeliverSide(view, b, a, false);
  }
  events.clear();  // lets the ended pairs go
}

void PhysicsWorldImpl::EndPairsOf(uint32_t colliderId, bool deliver) {
  std::vector<PairState> ended;
  auto keep = std::stable_partition(pairs.begin(), pairs.end(),
                                    [&](const PairState& p) { return p.key.a != colliderId && p.key.b != colliderId; });
  std::move(keep, pairs.end(), std::back_inserter(ended));
  pairs.erase(keep, pairs.end());
  if (!deliver) return;
  for (const PairState& p : ended) {
    SideView view{Phase::Exit, p.trigger, nullptr, {}};
    DeliverSide(view, p.a, p.b, true);
    DeliverSide(view, p.b, p.a, false);
  }
}

}  // namespace engine
