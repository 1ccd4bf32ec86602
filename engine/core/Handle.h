#pragma once
// Generation-checked references to objects: they read as absent once the object is gone.

#include <cstdint>

namespace engine {

class GameObject;

/// Slot and generation of an object in the World's pool; generation 0 is "no object".
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

/// A reference to an object that never dangles: get() is null once the object is destroyed.
class ObjectRef {
  public:
    ObjectRef() = default;
    /// Refers to the given object (null gives an empty reference).
    ObjectRef(GameObject* object);  // NOLINT(google-explicit-constructor)

    /// The object, or null when it is gone or was never set.
    GameObject* get() const;
    GameObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
    /// The raw id (for hashing and printing).
    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

}  // namespace engine
