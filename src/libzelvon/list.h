// List<T>: a doubly linked list of values, addressed by position 1..Length().
//
// The list keeps a cursor on the node of the last position reached; every
// access walks from the cursor, so reading the list in increasing or
// decreasing position order costs one step per element, while a jump costs
// the distance from the cursor. Appending allocates one node and never walks.
// A position outside the valid range fails with IndexException before
// anything changes. There is no iterator type: positions are the interface.

#ifndef ZELVON_LIBZELVON_LIST_H
#define ZELVON_LIBZELVON_LIST_H

#include "libzelvon/libzelvon.h"

namespace Zelvon {

template <class T> class List {
protected:
  class Node {
  public:
    T m_data;
    Node *m_prev, *m_next;

    Node(const T &data, Node *prev, Node *next) : m_data(data), m_prev(prev), m_next(next) {}
  };

  int m_length;
  Node *m_head, *m_tail;
  int m_currentIndex;
  Node *m_currentNode;

public:
  List()
      : m_length(0), m_head(nullptr), m_tail(nullptr), m_currentIndex(0), m_currentNode(nullptr) {}

  List(const List<T> &other)
      : m_length(0), m_head(nullptr), m_tail(nullptr), m_currentIndex(0), m_currentNode(nullptr) {
    Node *unused = nullptr;
    CopyChain(other, nullptr, m_head, m_tail, unused);
    m_length = other.m_length;
    if (m_length > 0) {
      m_currentIndex = 1;
      m_currentNode = m_head;
    }
  }

  virtual ~List() { DestroyChain(m_head); }

  List<T> &operator=(const List<T> &other) {
    if (this == &other) {
      return *this;
    }
    Node *head = nullptr, *tail = nullptr, *current = nullptr;
    CopyChain(other, other.m_currentNode, head, tail, current);
    DestroyChain(m_head);
    m_head = head;
    m_tail = tail;
    m_length = other.m_length;
    m_currentIndex = other.m_currentIndex;
    m_currentNode = current;
    return *this;
  }

  bool operator==(const List<T> &other) const {
    if (m_length != other.m_length) {
      return false;
    }
    for (Node *a = m_head, *b = other.m_head; a != nullptr; a = a->m_next, b = b->m_next) {
      if (!(a->m_data == b->m_data)) {
        return false;
      }
    }
    return true;
  }
  bool operator!=(const List<T> &other) const { return !(*this == other); }

  int Length() const { return m_length; }

  T &operator[](int n) {
    if (n < 1 || n > m_length) {
      throw IndexException();
    }
    m_currentNode = WalkTo(n);
    m_currentIndex = n;
    return m_currentNode->m_data;
  }
  const T &operator[](int n) const {
    if (n < 1 || n > m_length) {
      throw IndexException();
    }
    return WalkTo(n)->m_data;
  }

  // Inserts t so that it has position n, for n in 1..Length() + 1; returns n.
  int InsertAt(const T &t, int n) {
    if (n < 1 || n > m_length + 1) {
      throw IndexException();
    }
    Node *node;
    if (m_length == 0) {
      node = new Node(t, nullptr, nullptr);
      m_head = m_tail = node;
    } else if (n == 1) {
      node = new Node(t, nullptr, m_head);
      m_head->m_prev = node;
      m_head = node;
    } else if (n == m_length + 1) {
      node = new Node(t, m_tail, nullptr);
      m_tail->m_next = node;
      m_tail = node;
    } else {
      Node *successor = WalkTo(n);
      node = new Node(t, successor->m_prev, successor);
      successor->m_prev->m_next = node;
      successor->m_prev = node;
    }
    m_length++;
    m_currentIndex = n;
    m_currentNode = node;
    return n;
  }

  virtual int Append(const T &t) { return InsertAt(t, m_length + 1); }

  // Inserts t at n clamped into 1..Length() + 1; returns the position used.
  int Insert(const T &t, int n) {
    if (n < 1) {
      n = 1;
    } else if (n > m_length + 1) {
      n = m_length + 1;
    }
    return InsertAt(t, n);
  }

  // Removes the element at position n; later elements move one position forward.
  virtual T Remove(int n) {
    if (n < 1 || n > m_length) {
      throw IndexException();
    }
    Node *node = WalkTo(n);
    T result(node->m_data);
    if (node->m_prev != nullptr) {
      node->m_prev->m_next = node->m_next;
    } else {
      m_head = node->m_next;
    }
    if (node->m_next != nullptr) {
      node->m_next->m_prev = node->m_prev;
    } else {
      m_tail = node->m_prev;
    }
    m_length--;
    if (n > m_length) {
      m_currentIndex = m_length;
      m_currentNode = m_tail;
    } else {
      m_currentIndex = n;
      m_currentNode = node->m_next;
    }
    delete node;
    return result;
  }

  // The first position whose element equals t, or 0 when none does.
  int Find(const T &t) const {
    int position = 1;
    for (Node *node = m_head; node != nullptr; node = node->m_next, position++) {
      if (node->m_data == t) {
        return position;
      }
    }
    return 0;
  }
  bool Contains(const T &t) const { return Find(t) != 0; }

  // Appends every element of other; adding a list to itself appends the
  // elements it held when the operation began.
  List<T> &operator+=(const List<T> &other) {
    const int count = other.m_length;
    Node *node = other.m_head;
    for (int i = 0; i < count; i++, node = node->m_next) {
      Append(node->m_data);
    }
    return *this;
  }

  List<T> operator+(const List<T> &other) const {
    List<T> result(*this);
    result += other;
    return result;
  }

private:
  // The node at position n (1..m_length), reached from the cursor.
  Node *WalkTo(int n) const {
    Node *node = m_currentNode;
    int index = m_currentIndex;
    while (index > n) {
      node = node->m_prev;
      index--;
    }
    while (index < n) {
      node = node->m_next;
      index++;
    }
    return node;
  }

  static void DestroyChain(Node *node) {
    while (node != nullptr) {
      Node *next = node->m_next;
      delete node;
      node = next;
    }
  }

  // Copies other's nodes into a new chain; `mark` names a node of other whose
  // copy is returned in `markCopy`. On failure nothing is left allocated.
  static void CopyChain(const List<T> &other, const Node *mark, Node *&head, Node *&tail,
                        Node *&markCopy) {
    head = tail = markCopy = nullptr;
    try {
      for (const Node *node = other.m_head; node != nullptr; node = node->m_next) {
        Node *copy = new Node(node->m_data, tail, nullptr);
        if (tail != nullptr) {
          tail->m_next = copy;
        } else {
          head = copy;
        }
        tail = copy;
        if (node == mark) {
          markCopy = copy;
        }
      }
    } catch (...) {
      DestroyChain(head);
      throw;
    }
  }
};

} // namespace Zelvon

#endif // ZELVON_LIBZELVON_LIST_H
