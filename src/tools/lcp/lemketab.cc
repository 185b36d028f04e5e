#include "tools/lcp/lemketab.h"

#include <vector>

using namespace Zelvon;

template <class T> int LTableau<T>::ChooseRow(int inlabel, Rule rule) {
  this->SolveColumn(inlabel, incol);
  const T eps1 = this->Epsilon(1);
  const T eps2 = this->Epsilon(2);

  candidates.clear();
  for (int i = this->MinRow(); i <= this->MaxRow(); i++) {
    if (incol[i] > eps2) {
      candidates.push_back(i);
    }
  }
  if (candidates.empty()) {
    return 0;
  }

  this->BasisVector(col);
  ratio.resize(candidates.size());
  for (int j = this->MinRow() - 1; candidates.size() > 1; j++) {
    if (j > this->MaxRow()) {
      throw BadExitIndex();
    }
    if (j >= this->MinRow()) {
      this->SolveColumn(-j, col);
    }
    for (std::size_t c = 0; c < candidates.size(); c++) {
      ratio[c] = col[candidates[c]] / incol[candidates[c]];
    }
    T bound = ratio[0];
    for (std::size_t c = 1; c < candidates.size(); c++) {
      if ((rule == Rule::Largest) ? (ratio[c] > bound) : (ratio[c] < bound)) {
        bound = ratio[c];
      }
    }
    // Keep, in order, the candidates within the band around the bound.
    std::size_t kept = 0;
    for (std::size_t c = 0; c < candidates.size(); c++) {
      const bool beyond =
          (rule == Rule::Largest) ? (ratio[c] < bound - eps1) : (ratio[c] > bound + eps2);
      if (!beyond) {
        candidates[kept++] = candidates[c];
      }
    }
    candidates.resize(kept);
  }
  return candidates.front();
}

template <class T> int LTableau<T>::ExitIndex(int inlabel) {
  const int row = ChooseRow(inlabel, Rule::Largest);
  if (row != 0) {
    return row;
  }
  // No candidate: only the covering variable may leave, and only when the
  // entering column does not move it.
  const int r = this->Find(0);
  const T eps2 = this->Epsilon(2);
  const T entry = incol[r];
  if (-eps2 <= entry && entry <= eps2) {
    return r;
  }
  throw BadExitIndex();
}

template <class T> int LTableau<T>::PivotIn(int inlabel) {
  const int r = ExitIndex(inlabel);
  if (r == 0) {
    return inlabel;
  }
  const int out = this->Label(r);
  if (out == 0) {
    throw BadPivot();
  }
  this->Pivot(r, inlabel, incol);
  return out;
}

template <class T> int LTableau<T>::LemkePath(int dup) {
  int entering = this->Member(dup) ? -dup : dup;
  for (;;) {
    const int out = PivotIn(entering);
    if (out == dup || out == -dup) {
      return 1;
    }
    entering = -out;
  }
}

template <class T> int LTableau<T>::SF_ExitIndex(int inlabel) {
  return ChooseRow(inlabel, Rule::Smallest);
}

template <class T> int LTableau<T>::SF_PivotIn(int inlabel) {
  const int r = SF_ExitIndex(inlabel);
  if (r == 0) {
    return inlabel;
  }
  const int out = this->Label(r);
  this->Pivot(r, inlabel, incol);
  return out;
}

template <class T> int LTableau<T>::SF_LCPPath(int dup) {
  int entering = dup;
  for (;;) {
    const int out = SF_PivotIn(entering);
    if (out == entering) {
      return 0;
    }
    if (out == 0) {
      return 1;
    }
    entering = -out;
  }
}

template class LTableau<double>;
template class LTableau<Rational>;
