#pragma once
// Owners for COM interface pointers and for the calling thread's COM initialisation.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace regex {

// Owns one reference to a COM interface. Move-only: a second reference is taken
// only on request, through Share().
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes over a reference the caller already holds.
  explicit ComPtr(T* adopted) : ptr_(adopted) {}
  ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.ptr_, nullptr));
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() { Reset(); }

  // A second owner of the same object (its reference count raised).
  ComPtr Share() const {
    if (ptr_) ptr_->AddRef();
    return ComPtr(ptr_);
  }

  void Reset(T* adopted = nullptr) {
    T* old = std::exchange(ptr_, adopted);
    if (old) old->Release();
  }

  // For out-parameters of creating calls: drops the current reference first.
  T** Receive() {
    Reset();
    return &ptr_;
  }

  T* Get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }

 private:
  T* ptr_ = nullptr;
};

// CoInitialize for the lifetime of the owner, balanced by CoUninitialize only when
// the call succeeded (S_FALSE included: the thread already had COM and the count
// was still raised). A thread already in another apartment keeps it untouched.
// Neither copyable nor movable: it belongs to the thread that made it.
class ComInit {
 public:
  ComInit() : result_(CoInitialize(nullptr)) {}
  ComInit(const ComInit&) = delete;
  ComInit& operator=(const ComInit&) = delete;
  ~ComInit() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace regex
