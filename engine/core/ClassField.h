#pragma once
// Class-level fields of game classes: a static value that returns to its program-start
// value whenever a new World starts (an application restart).

#include <utility>

namespace engine {

/// Registry of every class-level field; World's constructor resets them all.
class ClassFieldRegistry {
  public:
    using Resetter = void (*)(void* field);
    /// Adds a field and the function that restores its start value.
    static void add(void* field, Resetter reset);
    /// Restores every registered field to its start value.
    static void resetAll();
};

/// A class-level field: `static inline ClassField<int> Story{0};`
template <class T>
class ClassField {
  public:
    explicit ClassField(T initial = T{}) : initial_(initial), value_(std::move(initial)) {
        ClassFieldRegistry::add(this, [](void* f) {
            auto* self = static_cast<ClassField*>(f);
            self->value_ = self->initial_;
        });
    }
    ClassField(const ClassField&) = delete;
    ClassField& operator=(const ClassField&) = delete;

    /// The current value.
    T& get() { return value_; }
    const T& get() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T* operator->() { return &value_; }

    ClassField& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    ClassField& operator+=(const T& v) {
        value_ += v;
        return *this;
    }
    ClassField& operator-=(const T& v) {
        value_ -= v;
        return *this;
    }
    ClassField& operator++() {
        ++value_;
        return *this;
    }
    T operator++(int) { return value_++; }
    ClassField& operator--() {
        --value_;
        return *this;
    }
    T operator--(int) { return value_--; }

  private:
    T initial_;
    T value_;
};

}  // namespace engine
