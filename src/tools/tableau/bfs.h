// A basic solution: the values of the basic variables of a tableau, keyed by
// label (see basis.h), with a default for labels that are not listed.
//
// Two basic solutions are equal when they list the same labels; values and
// defaults are not compared, so solvers recognise a vertex already found by
// its basis alone.

#ifndef ZELVON_TOOLS_TABLEAU_BFS_H
#define ZELVON_TOOLS_TABLEAU_BFS_H

#include <memory>
#include <vector>

#include "libzelvon/map.h"

template <class T> class BFS : public Zelvon::Map<int, T> {
public:
  BFS() : Zelvon::Map<int, T>(T(0)) {}
  explicit BFS(const T &d) : Zelvon::Map<int, T>(d) {}
  BFS(const BFS<T> &m) : Zelvon::Map<int, T>(m) {}
  // The labels, in ascending order, with their values: the map Define would
  // build from them one by one, allocated once.
  BFS(const T &d, const std::vector<int> &labels, const std::vector<T> &entries)
      : Zelvon::Map<int, T>(d) {
    if (labels.empty()) {
      return;
    }
    std::unique_ptr<int[]> newkeys(new int[labels.size()]);
    std::unique_ptr<T[]> newvalues(new T[labels.size()]);
    for (size_t i = 0; i < labels.size(); i++) {
      newkeys[i] = labels[i];
      newvalues[i] = entries[i];
    }
    this->keys = newkeys.release();
    this->values = newvalues.release();
    this->length = static_cast<int>(labels.size());
  }
  BFS<T> &operator=(const BFS<T> &m) {
    Zelvon::Map<int, T>::operator=(m);
    return *this;
  }

  int operator==(const BFS<T> &m) const {
    if (this->length != m.length) {
      return 0;
    }
    for (int i = 0; i < this->length; i++) {
      if (this->keys[i] != m.keys[i]) {
        return 0;
      }
    }
    return 1;
  }
  int operator!=(const BFS<T> &m) const { return !(*this == m); }
};

#endif // ZELVON_TOOLS_TABLEAU_BFS_H
