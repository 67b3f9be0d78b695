#include "assignment.h"

#include <limits>

QList<int> cheapest_assignment(const QList<QList<double>> &cost) {
    const int n = int(cost.size());
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Potentials of rows (u) and columns (v), 1-based with 0 as the free start; row_of[j] is the
    // row that column j has, way[j] the column before j on the path being grown.
    QList<double> u(n + 1, 0), v(n + 1, 0);
    QList<int> row_of(n + 1, 0), way(n + 1, 0);
    for (int row = 1; row <= n; ++row) {
        row_of[0] = row;
        int column = 0;
        QList<double> least(n + 1, infinity);
        QList<bool> used(n + 1, false);
        do {
            used[column] = true;
            const int from = row_of[column];
            double delta = infinity;
            int next = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                const double reduced = cost[from - 1][j - 1] - u[from] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = column;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    next = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[row_of[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            column = next;
        } while (row_of[column] != 0);
        do {
            const int previous = way[column];
            row_of[column] = row_of[previous];
            column = previous;
        } while (column != 0);
    }
    QList<int> column_of(n, -1);
    for (int j = 1; j <= n; ++j)
        column_of[row_of[j] - 1] = j - 1;
    return column_of;
}
