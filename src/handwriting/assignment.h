#pragma once

// The cheapest one-to-one assignment of rows to columns of a square cost table (the Hungarian
// method, O(n³)).

#include <QList>

// For each row, the column it gets. The table must be square; an empty table gives an empty list.
QList<int> cheapest_assignment(const QList<QList<double>> &cost);
