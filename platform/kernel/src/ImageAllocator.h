// The allocator of the journal's images (an entity's value kept for a roll): a
// drag step copies thousands of entities and drops as many of the copies again,
// all of a few sizes. A block given back waits on a list of its size for the
// next copy instead of going back to the heap (up to kKept of each size; the
// rest go back), so a step's images take and give no heap block each. The
// kernel is used from one thread at a time, as the session is.
#pragma once

#include <cstddef>
#include <new>

namespace lxk {

template <class T>
class ImageAllocator {
 public:
  using value_type = T;

  ImageAllocator() = default;
  template <class U>
  ImageAllocator(const ImageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n == 1 && kReuse)
      if (Node* block = Blocks().first) {
        Blocks().first = block->next;
        --Blocks().count;
        return reinterpret_cast<T*>(block);
      }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1 && kReuse && Blocks().count < kKept) {
      Node* block = reinterpret_cast<Node*>(p);
      block->next = Blocks().first;
      Blocks().first = block;
      ++Blocks().count;
      return;
    }
    ::operator delete(p);
  }

  template <class U>
  bool operator==(const ImageAllocator<U>&) const {
    return true;
  }

 private:
  static constexpr std::size_t kKept = 16384;  // blocks of one size kept at most
  // Under the address sanitizer every block goes back to the heap, so a use of an image after
  // its release is still seen.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kReuse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  static constexpr bool kReuse = false;
#else
  static constexpr bool kReuse = true;
#endif
#else
  static constexpr bool kReuse = true;
#endif
  struct Node {
    Node* next;
  };
  static_assert(sizeof(T) >= sizeof(Node) && alignof(T) <= alignof(std::max_align_t));
  struct List {
    Node* first = nullptr;
    std::size_t count = 0;
  };
  // (never destroyed: an image released at exit still finds it)
  static List& Blocks() {
    static List* list = new List();
    return *list;
  }
};

}  // namespace lxk
