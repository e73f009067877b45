#pragma once
// A T always made at one address. The allocator may hand a freed object's memory to the next
// object of its size, so code that tells objects apart by address takes a new one for the old;
// this makes that happen every time instead of now and then. One such object lives at a time.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

template <class T>
class SamePlace : public T {
 public:
  static void* operator new(std::size_t size) {
    if (size > sizeof(storage().bytes) || storage().taken) {
      std::fprintf(stderr, "SamePlace: one object at a time, of at most %zu bytes\n",
                   sizeof(storage().bytes));
      std::abort();
    }
    storage().taken = true;
    return storage().bytes;
  }
  static void operator delete(void*) { storage().taken = false; }

 private:
  struct Storage {
    alignas(std::max_align_t) unsigned char bytes[sizeof(T) + 64];
    bool taken = false;
  };
  static Storage& storage() {
    static Storage s;
    return s;
  }
};
