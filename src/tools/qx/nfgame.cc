/*
 * Computes expected payoffs by summing players out of a payoff table, one at a time from the
 * highest number down. The public methods copy a player's table into tableScratch, and the local
 * methods shrink that copy in place through scaleMatrix until only the wanted strategies of one or
 * two players remain. The order matters, because a player's blocks are contiguous only after all
 * higher players have been summed out. As the scratch tables belong to the game object, its payoff
 * evaluations must not overlap.
 */
#include "tools/qx/nfgame.h"

nfgame::nfgame(int p_numPlayers, const int *p_actions, const cvector &p_payoffs)
    : gnmgame(p_numPlayers, p_actions), payoffs(p_payoffs), blockSize(p_numPlayers + 1) {
  if (payoffs.getm() != numPlayers * numStrategies)
    qxRaise("invalid payoff vector of nfgame");
  // blockSize[i] is the distance between neighbouring strategies of player i, and the last entry
  // is the size of one player's table. Counts 2, 3, 2 give 1, 2, 6, 12.
  blockSize[0] = 1;
  for (int i = 1; i <= numPlayers; i++)
    blockSize[i] = actions[i - 1] * blockSize[i - 1];
  tableScratch.resize(numStrategies);
  // localPayoffMatrix fills one block of two players' strategies: at most the
  // product of the two largest counts, never more than the table holds.
  int largest = 0, second = 0;
  for (int p = 0; p < numPlayers; p++) {
    if (actions[p] > largest) {
      second = largest;
      largest = actions[p];
    } else if (actions[p] > second) {
      // A count equal to the largest lands here too, so counts 4 and 4 reserve 16 entries.
      second = actions[p];
    }
  }
  matrixScratch.resize(static_cast<size_t>(largest) * second);
}

int nfgame::findIndex(int player, const int *s) const {
  if (player < 0 || player >= numPlayers)
    qxRaise("player index out of range");
  int index = player * blockSize[numPlayers];
  for (int i = 0; i < numPlayers; i++) {
    if (s[i] < 0 || s[i] >= actions[i])
      qxRaise("strategy index out of range");
    // The first player's strategy varies fastest. With counts 2, 3, 2, player 1 and profile (1, 2,
    // 0) the index is 12 + 1 + 2 * 2 = 17.
    index += s[i] * blockSize[i];
  }
  return index;
}

const double *nfgame::table(int player) const {
  return payoffs.values() + static_cast<long>(player) * blockSize[numPlayers];
}

double nfgame::getPurePayoff(int player, const int *s) const {
  return payoffs.values()[findIndex(player, s)];
}

void nfgame::setPurePayoff(int player, const int *s, double value) {
  payoffs.values()[findIndex(player, s)] = value;
}

// Replaces player n's blocks by their weighted sum and returns where it lies, which need not be m.
// With weights 0, 0.25, 0.75 block 1 is scaled by 0.25, block 2 is added with 0.75, and the result
// is block 1. The old contents are lost, so callers must go on with the returned pointer.
double *nfgame::scaleMatrix(const double *s, double *m, int n) const {
  const int size = blockSize[n];
  const double *w = s + strategyOffset[n];
  double *accumulator = nullptr;
  for (int k = 0; k < actions[n]; k++) {
    const double weight = w[k];
    if (weight <= 0.0)
      continue;
    double *block = m + static_cast<long>(k) * size;
    if (accumulator == nullptr) {
      accumulator = block;
      for (int e = 0; e < size; e++)
        accumulator[e] *= weight;
    } else {
      for (int e = 0; e < size; e++)
        accumulator[e] += weight * block[e];
    }
  }
  if (accumulator == nullptr) {
    // No strategy of player n has positive weight: it contributes nothing.
    for (int e = 0; e < size; e++)
      m[e] = 0.0;
    accumulator = m;
  }
  return accumulator;
}

// With n = -1 nothing is left to sum and m[0] is already the payoff; localPayoffVector relies on
// this for player 0.
double nfgame::localPayoff(const double *s, double *m, int n) const {
  for (int i = n; i >= 0; i--)
    m = scaleMatrix(s, m, i);
  return m[0];
}

void nfgame::localPayoffVector(double *dest, int player, const double *s, double *m, int n) const {
  for (int i = n; i > player; i--)
    m = scaleMatrix(s, m, i);
  const int size = blockSize[player];
  // Each strategy of the player owns a separate block, so summing out the lower players in one
  // block leaves the others intact.
  for (int i = 0; i < actions[player]; i++) {
    dest[i] = localPayoff(s, m + static_cast<long>(i) * size, player - 1);
  }
}

void nfgame::localPayoffMatrix(double *dest, int player1, int player2, const double *s, double *m,
                               int n) const {
  // The rows of dest belong to the higher-numbered player, whichever argument that is. The two
  // players must differ, since the recursion continues with the players below hi.
  const int hi = (player1 > player2) ? player1 : player2;
  const int lo = (player1 > player2) ? player2 : player1;
  for (int i = n; i > hi; i--)
    m = scaleMatrix(s, m, i);
  const int size = blockSize[hi];
  for (int i = 0; i < actions[hi]; i++) {
    localPayoffVector(dest + i * actions[lo], lo, s, m + static_cast<long>(i) * size, hi - 1);
  }
}

double nfgame::getMixedPayoff(int player, const cvector &s) const {
  if (player < 0 || player >= numPlayers)
    qxRaise("player index out of range");
  if (s.getm() != numActions)
    qxRaise("invalid cvector in getMixedPayoff");
  // The table is copied because the summation overwrites its input.
  double *m = tableScratch.data();
  const double *source = table(player);
  for (int i = 0; i < numStrategies; i++)
    m[i] = source[i];
  return localPayoff(s.values(), m, numPlayers - 1);
}

void nfgame::payoffVector(double *dest, int player, const cvector &s) const {
  if (player < 0 || player >= numPlayers)
    qxRaise("player index out of range");
  if (s.getm() != numActions)
    qxRaise("invalid cvector in payoffVector");
  double *m = tableScratch.data();
  const double *source = table(player);
  for (int i = 0; i < numStrategies; i++)
    m[i] = source[i];
  localPayoffVector(dest, player, s.values(), m, numPlayers - 1);
}

void nfgame::payoffMatrix(cmatrix &dest, const cvector &s, double fuzz) const {
  const int M = numActions;
  if (dest.getm() != M || dest.getn() != M || s.getm() != M) {
    qxRaise("invalid arguments of payoffMatrix");
  }
  double *d = dest.values();
  double *m = tableScratch.data();
  double *local = matrixScratch.data();
  for (int i = 0; i < numPlayers; i++) {
    for (int j = 0; j < numPlayers; j++) {
      if (i == j) {
        int count = 0;
        for (int k = strategyOffset[i]; k < strategyOffset[i + 1]; k++) {
          for (int l = strategyOffset[j]; l < strategyOffset[j + 1]; l++)
            d[k * M + l] = fuzz * ++count;
        }
        continue;
      }
      const double *source = table(i);
      // Reloaded for every opponent j, since the previous summation destroyed the copy.
      for (int e = 0; e < numStrategies; e++)
        m[e] = source[e];
      localPayoffMatrix(local, i, j, s.values(), m, numPlayers - 1);
      for (int k = strategyOffset[i]; k < strategyOffset[i + 1]; k++) {
        for (int l = strategyOffset[j]; l < strategyOffset[j + 1]; l++) {
          const int a = k - strategyOffset[i], b = l - strategyOffset[j];
          // local is stored by the higher player's strategies, so for i < j the indices swap: with
          // 2 and 3 strategies, a = 1 and b = 2 read entry 2 * 2 + 1 = 5.
          d[k * M + l] = (i > j) ? local[a * actions[j] + b] : local[b * actions[i] + a];
        }
      }
    }
  }
}
