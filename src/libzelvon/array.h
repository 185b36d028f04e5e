// Array<T>: a bounded array over one contiguous index range mindex..maxdex.
//
// Indices start at 1 unless a range is given; every element access is tested
// against the bounds and fails with IndexException. The array owns its
// elements and is a value: copying copies every element.
//
// Cost: element access is one test and one indexed load. There is no spare
// capacity: every insertion and removal reallocates to the exact new length
// and copies every element, so code that grows a collection one element at a
// time should use List. Elements are value-initialised (zero for built-in
// types).

#ifndef ZELVON_LIBZELVON_ARRAY_H
#define ZELVON_LIBZELVON_ARRAY_H

#include <climits>
#include <memory>

#include "libzelvon/libzelvon.h"

namespace Zelvon {

template <class T> class Array {
protected:
  int mindex, maxdex;
  T *data;

public:
  Array() : mindex(1), maxdex(0), data(nullptr) {}

  explicit Array(unsigned int len) : mindex(1), maxdex(0), data(nullptr) {
    if (len > static_cast<unsigned int>(INT_MAX)) {
      throw RangeException();
    }
    data = NewValueBlock(len);
    maxdex = static_cast<int>(len);
  }

  Array(int lo, int hi) : mindex(lo), maxdex(hi), data(nullptr) {
    if (static_cast<long>(hi) < static_cast<long>(lo) - 1) {
      throw RangeException();
    }
    data = NewValueBlock(Count(lo, hi));
  }

  Array(const Array<T> &a) : mindex(a.mindex), maxdex(a.maxdex), data(nullptr) {
    data = NewCopyBlock(a.data, a.Length());
  }

  virtual ~Array() { FreeBlock(data, Length()); }

  Array<T> &operator=(const Array<T> &a) {
    if (this == &a) {
      return *this;
    }
    if (data != nullptr && mindex == a.mindex && maxdex == a.maxdex) {
      for (int i = 0; i < Length(); i++) {
        data[i] = a.data[i];
      }
      return *this;
    }
    T *fresh = NewCopyBlock(a.data, a.Length());
    FreeBlock(data, Length());
    data = fresh;
    mindex = a.mindex;
    maxdex = a.maxdex;
    return *this;
  }

  bool operator==(const Array<T> &a) const {
    if (mindex != a.mindex || maxdex != a.maxdex) {
      return false;
    }
    for (int i = 0; i < Length(); i++) {
      if (!(data[i] == a.data[i])) {
        return false;
      }
    }
    return true;
  }
  bool operator!=(const Array<T> &a) const { return !(*this == a); }

  int Length() const { return maxdex - mindex + 1; }
  int First() const { return mindex; }
  int Last() const { return maxdex; }

  T &operator[](int i) {
    if (i < mindex || i > maxdex) {
      throw IndexException();
    }
    return data[i - mindex];
  }
  const T &operator[](int i) const {
    if (i < mindex || i > maxdex) {
      throw IndexException();
    }
    return data[i - mindex];
  }

  // The lowest index whose element equals t, or mindex - 1 when none does.
  int Find(const T &t) const {
    for (int i = 0; i < Length(); i++) {
      if (data[i] == t) {
        return mindex + i;
      }
    }
    return mindex - 1;
  }
  bool Contains(const T &t) const { return Find(t) != mindex - 1; }

  // Inserts t so that it gets index n, for n in mindex..maxdex + 1.
  int InsertAt(const T &t, int n) {
    if (n < mindex || n > maxdex + 1) {
      throw IndexException();
    }
    const int before = n - mindex, after = maxdex - n + 1;
    T *fresh = Allocate(before + after + 1);
    int built = 0;
    try {
      for (; built < before; built++) {
        new (fresh + built) T(data[built]);
      }
      new (fresh + built) T(t);
      built++;
      for (; built <= before + after; built++) {
        new (fresh + built) T(data[built - 1]);
      }
    } catch (...) {
      FreeBlock(fresh, built, before + after + 1);
      throw;
    }
    FreeBlock(data, Length());
    data = fresh;
    maxdex++;
    return n;
  }

  int Append(const T &t) { return InsertAt(t, maxdex + 1); }

  // Inserts t at n clamped into mindex..maxdex + 1; returns the index used.
  int Insert(const T &t, int n) {
    if (n < mindex) {
      n = mindex;
    } else if (n > maxdex + 1) {
      n = maxdex + 1;
    }
    return InsertAt(t, n);
  }

  // Removes the element of index n; the elements above it move down by one.
  T Remove(int n) {
    if (n < mindex || n > maxdex) {
      throw IndexException();
    }
    T result(data[n - mindex]);
    const int newLength = Length() - 1;
    T *fresh = Allocate(newLength);
    int built = 0;
    try {
      for (; built < newLength; built++) {
        const int source = (built < n - mindex) ? built : built + 1;
        new (fresh + built) T(data[source]);
      }
    } catch (...) {
      FreeBlock(fresh, built, newLength);
      throw;
    }
    FreeBlock(data, Length());
    data = fresh;
    maxdex--;
    return result;
  }

private:
  static int Count(int lo, int hi) {
    const long count = static_cast<long>(hi) - static_cast<long>(lo) + 1;
    if (count > INT_MAX) {
      throw RangeException();
    }
    return static_cast<int>(count);
  }

  static T *Allocate(int n) {
    if (n <= 0) {
      return nullptr;
    }
    return std::allocator<T>().allocate(static_cast<size_t>(n));
  }

  // Destroys the first `built` elements of a block of `capacity` and releases it.
  static void FreeBlock(T *block, int built, int capacity) {
    if (block == nullptr) {
      return;
    }
    std::destroy_n(block, built);
    std::allocator<T>().deallocate(block, static_cast<size_t>(capacity));
  }
  static void FreeBlock(T *block, int n) { FreeBlock(block, n, n); }

  static T *NewValueBlock(int n) {
    T *block = Allocate(n);
    if (block != nullptr) {
      try {
        std::uninitialized_value_construct_n(block, n);
      } catch (...) {
        std::allocator<T>().deallocate(block, static_cast<size_t>(n));
        throw;
      }
    }
    return block;
  }

  static T *NewCopyBlock(const T *source, int n) {
    T *block = Allocate(n);
    if (block != nullptr) {
      try {
        std::uninitialized_copy_n(source, n, block);
      } catch (...) {
        std::allocator<T>().deallocate(block, static_cast<size_t>(n));
        throw;
      }
    }
    return block;
  }
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_ARRAY_H
