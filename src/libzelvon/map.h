// A small ordered map from keys to values that answers a default value for
// keys it does not hold.
//
// Keys are kept in one array in strictly ascending order, values in a
// parallel array; both hold exactly Length() entries and no spare capacity.
// Lookup is a bisection, O(log n). Every insertion and removal reallocates
// both arrays to the exact new length and copies every entry, O(n): the map
// is meant for a few dozen entries (a basic solution holds one per row).
//
// The non-const operator() and Lookup return a reference into the value
// array; it stays valid only until the next insertion into or removal from
// that map. No operation raises an exception of its own; a failed allocation
// leaves the map as it was.

#ifndef ZELVON_LIBZELVON_MAP_H
#define ZELVON_LIBZELVON_MAP_H

#include <memory>

namespace Zelvon {

template <class K, class T> class MapBase {
protected:
  int length;
  T _default;
  K *keys;
  T *values;

  // Stores (key, value) at position pos, shifting the later entries up.
  // pos must lie in 0..length and keep the keys ascending.
  T &Insert(const K &key, int pos, const T &value);
  // Removes the entry at the held position pos and returns its value.
  T Delete(int pos);

public:
  explicit MapBase(const T &d) : length(0), _default(d), keys(nullptr), values(nullptr) {}
  MapBase(const MapBase<K, T> &m);
  virtual ~MapBase() { Release(); }

  MapBase<K, T> &operator=(const MapBase<K, T> &m);

  virtual T &operator()(const K &key) = 0;
  virtual T operator()(const K &key) const = 0;
  virtual T &Lookup(const K &key) = 0;
  virtual int IsDefined(const K &key) const = 0;
  virtual void Define(const K &key, const T &value) = 0;
  virtual T Remove(const K &key) = 0;

  int Length() const { return length; }
  T &Default() { return _default; }
  const T &Default() const { return _default; }

  // Two maps are equal when they hold the same keys with equal values; the
  // defaults are not compared.
  int operator==(const MapBase<K, T> &m) const;
  int operator!=(const MapBase<K, T> &m) const { return !(*this == m); }

private:
  void Release() {
    delete[] keys;
    delete[] values;
    keys = nullptr;
    values = nullptr;
    length = 0;
  }
  // Copies the entries of m into fresh arrays and installs them.
  void CopyEntries(const MapBase<K, T> &m);
};

template <class K, class T> class Map : public MapBase<K, T> {
  // The position of key, or of the last probe when it is not held; 0 for an
  // empty map, never negative.
  int Locate(const K &key) const;
  // The position at which a missing key belongs.
  int InsertionPoint(const K &key) const;

public:
  explicit Map(const T &d) : MapBase<K, T>(d) {}
  Map(const Map<K, T> &m) : MapBase<K, T>(m) {}
  Map<K, T> &operator=(const Map<K, T> &m) {
    MapBase<K, T>::operator=(m);
    return *this;
  }

  T &operator()(const K &key) override;
  T operator()(const K &key) const override;
  T &Lookup(const K &key) override { return (*this)(key); }
  int IsDefined(const K &key) const override;
  void Define(const K &key, const T &value) override;
  T Remove(const K &key) override;
};

//--------------------------------------------------------------------------
// MapBase
//--------------------------------------------------------------------------

template <class K, class T>
MapBase<K, T>::MapBase(const MapBase<K, T> &m)
    : length(0), _default(m._default), keys(nullptr), values(nullptr) {
  CopyEntries(m);
}

template <class K, class T> void MapBase<K, T>::CopyEntries(const MapBase<K, T> &m) {
  if (m.length == 0) {
    return;
  }
  std::unique_ptr<K[]> newkeys(new K[m.length]);
  std::unique_ptr<T[]> newvalues(new T[m.length]);
  for (int i = 0; i < m.length; i++) {
    newkeys[i] = m.keys[i];
    newvalues[i] = m.values[i];
  }
  keys = newkeys.release();
  values = newvalues.release();
  length = m.length;
}

template <class K, class T> MapBase<K, T> &MapBase<K, T>::operator=(const MapBase<K, T> &m) {
  if (this == &m) {
    return *this;
  }
  // Build the copy first so that a failed allocation leaves this map intact.
  std::unique_ptr<K[]> newkeys(m.length ? new K[m.length] : nullptr);
  std::unique_ptr<T[]> newvalues(m.length ? new T[m.length] : nullptr);
  for (int i = 0; i < m.length; i++) {
    newkeys[i] = m.keys[i];
    newvalues[i] = m.values[i];
  }
  T newdefault(m._default);
  Release();
  keys = newkeys.release();
  values = newvalues.release();
  length = m.length;
  _default = newdefault;
  return *this;
}

template <class K, class T> T &MapBase<K, T>::Insert(const K &key, int pos, const T &value) {
  std::unique_ptr<K[]> newkeys(new K[length + 1]);
  std::unique_ptr<T[]> newvalues(new T[length + 1]);
  for (int i = 0; i < pos; i++) {
    newkeys[i] = keys[i];
    newvalues[i] = values[i];
  }
  newkeys[pos] = key;
  newvalues[pos] = value;
  for (int i = pos; i < length; i++) {
    newkeys[i + 1] = keys[i];
    newvalues[i + 1] = values[i];
  }
  int newlength = length + 1;
  Release();
  keys = newkeys.release();
  values = newvalues.release();
  length = newlength;
  return values[pos];
}

template <class K, class T> T MapBase<K, T>::Delete(int pos) {
  T result(values[pos]);
  if (length == 1) {
    Release();
    return result;
  }
  std::unique_ptr<K[]> newkeys(new K[length - 1]);
  std::unique_ptr<T[]> newvalues(new T[length - 1]);
  for (int i = 0, j = 0; i < length; i++) {
    if (i != pos) {
      newkeys[j] = keys[i];
      newvalues[j] = values[i];
      j++;
    }
  }
  int newlength = length - 1;
  Release();
  keys = newkeys.release();
  values = newvalues.release();
  length = newlength;
  return result;
}

template <class K, class T> int MapBase<K, T>::operator==(const MapBase<K, T> &m) const {
  if (length != m.length) {
    return 0;
  }
  for (int i = 0; i < length; i++) {
    if (!(keys[i] == m.keys[i]) || !(values[i] == m.values[i])) {
      return 0;
    }
  }
  return 1;
}

//--------------------------------------------------------------------------
// Map
//--------------------------------------------------------------------------

template <class K, class T> int Map<K, T>::Locate(const K &key) const {
  int low = 0, high = this->length - 1, mid = 0;
  while (low <= high) {
    mid = (low + high) / 2;
    if (key < this->keys[mid]) {
      high = mid - 1;
    } else if (key == this->keys[mid]) {
      return mid;
    } else {
      low = mid + 1;
    }
  }
  return mid;
}

template <class K, class T> int Map<K, T>::InsertionPoint(const K &key) const {
  if (this->length == 0) {
    return 0;
  }
  int p = Locate(key);
  return (this->keys[p] < key) ? p + 1 : p;
}

template <class K, class T> T &Map<K, T>::operator()(const K &key) {
  if (this->length > 0) {
    int p = Locate(key);
    if (this->keys[p] == key) {
      return this->values[p];
    }
  }
  return this->Insert(key, InsertionPoint(key), this->_default);
}

template <class K, class T> T Map<K, T>::operator()(const K &key) const {
  if (this->length > 0) {
    int p = Locate(key);
    if (this->keys[p] == key) {
      return this->values[p];
    }
  }
  return this->_default;
}

template <class K, class T> int Map<K, T>::IsDefined(const K &key) const {
  if (this->length == 0) {
    return 0;
  }
  return (this->keys[Locate(key)] == key) ? 1 : 0;
}

template <class K, class T> void Map<K, T>::Define(const K &key, const T &value) {
  if (this->length > 0) {
    int p = Locate(key);
    if (this->keys[p] == key) {
      this->values[p] = value;
      return;
    }
  }
  this->Insert(key, InsertionPoint(key), value);
}

template <class K, class T> T Map<K, T>::Remove(const K &key) {
  if (this->length > 0) {
    int p = Locate(key);
    if (this->keys[p] == key) {
      return this->Delete(p);
    }
  }
  return this->_default;
}

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_MAP_H
