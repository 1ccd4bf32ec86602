#pragma once
// Assets: shared data that scenes name and components refer to (clips, materials,
// object templates). A field of type std::shared_ptr<T> with T an Asset refers to one.

#include <memory>
#include <string>

namespace engine {

class GameObject;
class World;
struct TypeInfo;

/// Base of every asset type.
class Asset {
  public:
    virtual ~Asset() = default;
    /// The registered class of this asset, or null.
    virtual const TypeInfo* typeInfo() const { return nullptr; }
    /// The asset's name in its scene file.
    std::string name;
};

/// A template from which objects are created at run time.
class ObjectTemplate : public Asset {
  public:
    /// Builds the object tree in the World (creation steps not yet run) and returns its root.
    virtual GameObject* build(World& world) const = 0;
};

}  // namespace engine

/// Declares the registered class of an asset; put it first in the class body.
#define NW_ASSET(Class)                                   \
  public:                                                 \
    static const ::engine::TypeInfo& staticType();        \
    const ::engine::TypeInfo* typeInfo() const override { \
        return &staticType();                             \
    }
