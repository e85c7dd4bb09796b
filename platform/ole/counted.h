// Reference counting, which is how every automation object, string and array is owned.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

/// Lives until its last reference is released. Automation belongs to the host's main thread.
class Counted {
 public:
  Counted(const Counted&) = delete;

  /// Both answer the number of references that there are afterwards.
  std::uint32_t AddRef() { return ++references_; }
  std::uint32_t Release();

  /// How many counted things the process holds.
  static int alive() { return alive_; }

 protected:
  Counted() { ++alive_; }
  virtual ~Counted() { --alive_; }

 private:
  static int alive_;
  std::uint32_t references_ = 0;
};

/// Holds one reference, or null. Made from a plain pointer, it adds a reference of its own.
template <class T>
class ComPtr {
 public:
  ComPtr(T* target = nullptr) : target_(target) {
    if (target_) target_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.target_) {}
  ComPtr(ComPtr&& other) noexcept : target_(other.take()) {}
  template <std::derived_from<T> Derived>
  ComPtr(const ComPtr<Derived>& other) : ComPtr(other.get()) {}
  ~ComPtr() {
    if (target_) target_->Release();
  }

  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(target_, other.target_);
    return *this;
  }

  T* get() const { return target_; }
  operator T*() const { return target_; }
  T* operator->() const { return target_; }

  /// Hands the reference over.
  [[nodiscard]] T* take() { return std::exchange(target_, nullptr); }

 private:
  T* target_;
};

template <class T, class... Arguments>
ComPtr<T> makeCounted(Arguments&&... arguments) {
  return new T(std::forward<Arguments>(arguments)...);
}
