#pragma once
// A reference to an object or component that reads as none once its target is destroyed
// (at the end of the frame in which Destroy was asked for).

#include <cstddef>
#include <memory>

namespace eng {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* raw) {
        if (raw) ptr_ = std::static_pointer_cast<T>(raw->shared_from_this());
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

    T* Get() const { return ptr_.lock().get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* raw) const { return Get() == raw; }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace eng
