// The class registry: classes enrol at program start and are described when first needed, so
// a lookup by name and a class's own type must be one description, whichever comes first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/TypeRegistry.h"

namespace registrytest {

// A lookup made by a static initialiser, before this file's classes enrol (as one in another
// file may be, in whatever order the program starts them).
const bool earlyLookupFoundLampPost = engine::TypeRegistry::find("LampPost") != nullptr;

class LampPost : public engine::Component {
    NW_COMPONENT(LampPost)
  public:
    int height = 3;
    void Light() {}
};

class Lamplighter : public engine::Component {
    NW_COMPONENT(Lamplighter)
  public:
    engine::Ref<LampPost> post;
};

NW_REGISTER(LampPost) {
    type.field("height", &LampPost::height);
    type.operation("Light", &LampPost::Light);
}

NW_REGISTER(Lamplighter) {
    type.field("post", &Lamplighter::post);
}

}  // namespace registrytest

namespace {

using engine::TypeInfo;
using engine::TypeRegistry;
using registrytest::Lamplighter;
using registrytest::LampPost;

TEST(TypeRegistryTest, ALookupAndTheClassesOwnTypeAreOneDescriptionWhicheverComesFirst) {
    // Looked up first (and describing it describes the class it refers to, LampPost, too).
    const TypeInfo* lighter = TypeRegistry::find("Lamplighter");
    ASSERT_NE(lighter, nullptr);
    EXPECT_EQ(lighter, &Lamplighter::staticType());
    ASSERT_NE(lighter->field("post"), nullptr);
    EXPECT_EQ(lighter->field("post")->type->name, "LampPost");
    // Asked for its own type first.
    const TypeInfo& post = LampPost::staticType();
    EXPECT_EQ(TypeRegistry::find("LampPost"), &post);
    EXPECT_EQ(post.name, "LampPost");
    EXPECT_NE(post.field("height"), nullptr);
    EXPECT_NE(post.operation("Light"), nullptr);
    ASSERT_TRUE(post.createComponent);
    EXPECT_EQ(post.createComponent()->typeInfo(), &post);
}

// The early lookup answered for the classes enrolled by then; the classes enrolled after it are
// still found, listed and described once.
TEST(TypeRegistryTest, ALookupFromAStaticInitialiserLosesNoClassEnrolledAfterIt) {
    EXPECT_FALSE(registrytest::earlyLookupFoundLampPost);
    EXPECT_EQ(TypeRegistry::find("LampPost"), &LampPost::staticType());
    const std::vector<const TypeInfo*> all = TypeRegistry::all();
    EXPECT_EQ(std::count(all.begin(), all.end(), &LampPost::staticType()), 1);
}

TEST(TypeRegistryTest, OnlyTheExactNameIsFound) {
    for (const char* name : {"", "lamppost", "LampPos", "LampPosts", "registrytest::LampPost", "Lamp Post"})
        EXPECT_EQ(TypeRegistry::find(name), nullptr) << '"' << name << '"';
}

TEST(TypeRegistryTest, EveryClassIsListedOnceSortedByNameAndFoundUnderItsName) {
    const std::vector<const TypeInfo*> all = TypeRegistry::all();
    ASSERT_GE(all.size(), 2u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1]->name, all[i]->name) << i;
    for (const TypeInfo* type : all) EXPECT_EQ(TypeRegistry::find(type->name), type) << type->name;
    const auto listed = [&](const TypeInfo& t) { return std::find(all.begin(), all.end(), &t) != all.end(); };
    EXPECT_TRUE(listed(LampPost::staticType()));
    EXPECT_TRUE(listed(Lamplighter::staticType()));
}

}  // namespace
