#include "assignment.h"

#include <algorithm>
#include <limits>
#include <vector>

QList<int> cheapest_assignment(const QList<QList<double>> &cost) {
    const int n = int(cost.size());
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Potentials of rows (u) and columns (v), 1-based with 0 as the free start; row_of[j] is the
    // row that column j has, way[j] the column before j on the path being grown.
    // Plain vectors: this is the judge's innermost loop, and a QList's every write checks
    // whether it must copy.
    std::vector<double> u(n + 1, 0), v(n + 1, 0), least(n + 1);
    std::vector<int> row_of(n + 1, 0), way(n + 1, 0);
    std::vector<char> used(n + 1);
    for (int row = 1; row <= n; ++row) {
        row_of[0] = row;
        int column = 0;
        std::fill(least.begin(), least.end(), infinity);
        std::fill(used.begin(), used.end(), 0);
        do {
            used[column] = 1;
            const int from = row_of[column];
            const double *costs = cost[from - 1].constData();
            double delta = infinity;
            int next = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                const double reduced = costs[j - 1] - u[from] - v[j];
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
