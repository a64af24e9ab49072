#pragma once

#include <utility>

// Holds one reference to a counted object (or nothing).
template <typename T> class RefPtr {
public:
  RefPtr() = default;
  RefPtr(T *object) : pointer(object) { acquire(); }
  RefPtr(const RefPtr &other) : pointer(other.pointer) { acquire(); }
  RefPtr(RefPtr &&other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
  template <typename U>
  RefPtr(const RefPtr<U> &other) : pointer(other.get()) {
    acquire();
  }
  ~RefPtr() { releaseHeld(); }

  RefPtr &operator=(const RefPtr &other) {
    assign(other.pointer);
    return *this;
  }
  RefPtr &operator=(RefPtr &&other) noexcept {
    if (this != &other) {
      releaseHeld();
      pointer = std::exchange(other.pointer, nullptr);
    }
    return *this;
  }
  RefPtr &operator=(T *object) {
    assign(object);
    return *this;
  }

  T *get() const { return pointer; }
  T *operator->() const { return pointer; }
  T &operator*() const { return *pointer; }
  explicit operator bool() const { return pointer != nullptr; }
  void reset() { assign(nullptr); }

  friend bool operator==(const RefPtr &a, const RefPtr &b) {
    return a.pointer == b.pointer;
  }
  friend bool operator==(const RefPtr &a, const T *b) { return a.pointer == b; }

private:
  // The new object is referenced before the old one is released, so that
  // assigning the held object to its own holder keeps it alive.
  void assign(T *object) {
    if (object != nullptr) {
      object->addRef();
    }
    T *old = std::exchange(pointer, object);
    if (old != nullptr) {
      old->release();
    }
  }
  void acquire() {
    if (pointer != nullptr) {
      pointer->addRef();
    }
  }
  void releaseHeld() {
    if (T *old = std::exchange(pointer, nullptr)) {
      old->release();
    }
  }

  T *pointer = nullptr;
};
