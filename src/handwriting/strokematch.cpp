#include "strokematch.h"

#include "assignment.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {

// What a stroke left over costs, written or model: a pair further apart than twice this (start
// and end distances added) is better left unmatched.
constexpr double leftover_price = 0.45;
// Strokes more than about 110° apart point against each other.
constexpr double reversed_cosine = -0.34;
// How often the box is fitted anew to the matched strokes and the strokes matched again.
constexpr int refits = 2;
// What a stroke out of order or reversed adds when choosing how to lay a writing one stroke
// short over the kanji.
constexpr double disorder_price = 0.4;

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Where a set of lines lies: the middle and the size of the box around their ends. A side much
// shorter than the other (一, 川) counts as long as the other, so that a flat kanji stays flat.
struct Frame {
    QPointF middle;
    double width = 1;
    double height = 1;
};

const Frame unit_box{QPointF(0.5, 0.5), 1, 1};

Frame frame_of(const QList<QLineF> &lines) {
    double left = lines.first().x1(), right = left, top = lines.first().y1(), bottom = top;
    for (const QLineF &line : lines)
        for (const QPointF &point : {line.p1(), line.p2()}) {
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            top = std::min(top, point.y());
            bottom = std::max(bottom, point.y());
        }
    const double longer = std::max({right - left, bottom - top, 1e-9});
    return Frame{QPointF((left + right) / 2, (top + bottom) / 2),
                 std::max(right - left, longer / 3), std::max(bottom - top, longer / 3)};
}

QList<QLineF> moved(const QList<QLineF> &lines, const Frame &from, const Frame &to) {
    const auto map = [&](QPointF p) {
        return QPointF((p.x() - from.middle.x()) / from.width * to.width + to.middle.x(),
                       (p.y() - from.middle.y()) / from.height * to.height + to.middle.y());
    };
    QList<QLineF> result;
    for (const QLineF &line : lines)
        result.append(QLineF(map(line.p1()), map(line.p2())));
    return result;
}

QList<QLineF> without(QList<QLineF> lines, qsizetype left_out) {
    lines.removeAt(left_out);
    return lines;
}

double forward_cost(const QLineF &written, const QLineF &model) {
    return distance(written.p1(), model.p1()) + distance(written.p2(), model.p2());
}

double backward_cost(const QLineF &written, const QLineF &model) {
    return distance(written.p1(), model.p2()) + distance(written.p2(), model.p1());
}

// A stroke counts as drawn backwards when its ends fit the model stroke's the other way round and
// it points against it, not merely askew: a short dot slanted the other way (⺮'s last stroke
// written ↘ where the model has ↙) is still drawn the right way.
bool drawn_backwards(const QLineF &written, const QLineF &model) {
    if (backward_cost(written, model) >= forward_cost(written, model))
        return false;
    const QPointF a = written.p2() - written.p1(), b = model.p2() - model.p1();
    const double lengths = std::hypot(a.x(), a.y()) * std::hypot(b.x(), b.y());
    return lengths <= 0 || (a.x() * b.x() + a.y() * b.y()) / lengths < reversed_cosine;
}

StrokeMatch assign(const QList<QLineF> &written, const QList<QLineF> &model) {
    const int n = int(written.size()), m = int(model.size());
    // Rows: written strokes, then one stand-in per model stroke (that model stroke is missing).
    // Columns: model strokes, then one stand-in per written stroke (that stroke is extra).
    const int size = n + m;
    QList<QList<double>> cost(size, QList<double>(size, 0.0));
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            if (i < n && j < m)
                cost[i][j] = std::min(forward_cost(written[i], model[j]),
                                      backward_cost(written[i], model[j]));
            else if (i < n || j < m)
                cost[i][j] = leftover_price;
        }
    const QList<int> column_of = cheapest_assignment(cost);
    StrokeMatch match;
    match.model_count = m;
    for (int i = 0; i < n; ++i) {
        const int j = column_of[i] < m ? column_of[i] : -1;
        match.model_for.append(j);
        match.reversed.append(j >= 0 && drawn_backwards(written[i], model[j]));
        if (j >= 0) {
            match.worst = std::max(match.worst, cost[i][j]);
            match.mean += cost[i][j];
        }
    }
    const qsizetype matched = n - match.model_for.count(-1);
    match.mean = matched > 0 ? match.mean / matched : 0;
    for (int i = 0; i < size; ++i)
        match.cost += cost[i][column_of[i]];
    return match;
}

// Fits x' = a x + b and y' = c y + d from the matched written ends onto their model ends, so
// that a kanji written wider, taller or with a stroke missing at its edge lines up again. The
// scales stay within reason so a poor first match cannot fold the writing.
QList<QLineF> refit(const QList<QLineF> &written, const QList<QLineF> &model,
                    const StrokeMatch &match) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxu = 0, syv = 0, count = 0;
    for (int i = 0; i < written.size(); ++i) {
        const int j = match.model_for[i];
        if (j < 0)
            continue;
        const QLineF target = match.reversed[i] ? QLineF(model[j].p2(), model[j].p1()) : model[j];
        for (const auto &[from, to] :
             {std::pair{written[i].p1(), target.p1()}, std::pair{written[i].p2(), target.p2()}}) {
            sx += from.x(), sy += from.y(), sxx += from.x() * from.x(), syy += from.y() * from.y();
            sxu += from.x() * to.x(), syv += from.y() * to.y();
            count += 1;
        }
    }
    if (count < 4)
        return written;
    const auto fit = [&](double s, double ss, double su, double t) {
        const double spread = ss - s * s / count;
        double scale = spread > 1e-6 ? (su - s * t / count) / spread : 1.0;
        scale = std::clamp(scale, 0.7, 1.4);
        return std::pair{scale, (t - scale * s) / count};
    };
    double tx = 0, ty = 0;
    for (int i = 0; i < written.size(); ++i) {
        const int j = match.model_for[i];
        if (j < 0)
            continue;
        tx += model[j].p1().x() + model[j].p2().x();
        ty += model[j].p1().y() + model[j].p2().y();
    }
    const auto [a, b] = fit(sx, sxx, sxu, tx);
    const auto [c, d] = fit(sy, syy, syv, ty);
    QList<QLineF> moved;
    for (const QLineF &line : written)
        moved.append(
            QLineF(a * line.x1() + b, c * line.y1() + d, a * line.x2() + b, c * line.y2() + d));
    return moved;
}

} // namespace

QList<int> StrokeMatch::missing() const {
    QList<int> missing;
    for (int j = 0; j < model_count; ++j)
        if (!model_for.contains(j))
            missing.append(j);
    return missing;
}

QLineF stroke_ends(const Stroke &stroke) {
    if (stroke.isEmpty())
        return {};
    return QLineF(stroke.first().at, stroke.last().at);
}

StrokeMatch match_strokes(const QList<QLineF> &written, const QList<QLineF> &model) {
    if (written.isEmpty() || model.isEmpty())
        return assign(written, model);
    const QList<QLineF> target = moved(model, frame_of(model), unit_box);
    // The writing is first laid over the kanji box by its own box. A stroke missing or added at
    // an edge changes that box, so with one stroke too few or too many each stroke is also tried
    // as the one left out when laying the boxes over each other.
    QList<QList<QLineF>> placings{moved(written, frame_of(written), unit_box)};
    if (written.size() + 1 == model.size() && written.size() > 1)
        for (qsizetype k = 0; k < target.size(); ++k)
            placings.append(moved(written, frame_of(written), frame_of(without(target, k))));
    if (written.size() == model.size() + 1)
        for (qsizetype k = 0; k < written.size(); ++k)
            placings.append(moved(written, frame_of(without(written, k)), unit_box));

    // With a stroke missing, a stroke with a twin beside it can stand for either; of the
    // placings, one that keeps the writing in order and the right way round is the likelier.
    const bool one_short = written.size() + 1 == model.size();
    const auto disorder = [](const StrokeMatch &match) {
        int count = int(match.reversed.count(true)), latest = -1;
        for (int j : match.model_for) {
            if (j >= 0 && j < latest)
                ++count;
            latest = std::max(latest, j);
        }
        return count;
    };
    const auto weight = [&](const StrokeMatch &match) {
        return match.cost + (one_short ? disorder_price * disorder(match) : 0.0);
    };
    StrokeMatch best;
    QList<QLineF> cheapest_placing;
    double cheapest_cost = 0;
    bool first = true;
    for (QList<QLineF> placed : placings) {
        StrokeMatch match = assign(placed, target);
        for (int round = 0; round < refits; ++round) {
            placed = refit(placed, target, match);
            const StrokeMatch better = assign(placed, target);
            if (better.cost >= match.cost)
                break;
            match = better;
        }
        if (first || weight(match) < weight(best))
            best = match;
        if (first || match.cost < cheapest_cost) {
            cheapest_cost = match.cost;
            cheapest_placing = placed;
        }
        first = false;
    }
    // Each model stroke in turn taken as the missing one, so that a match in order competes; on
    // the best-fitting placing only, since each try is a full assignment.
    for (qsizetype k = 0; one_short && k < target.size(); ++k) {
        StrokeMatch forced = assign(cheapest_placing, without(target, k));
        forced.model_count = int(target.size());
        forced.cost += leftover_price;
        for (int &j : forced.model_for)
            j += (j >= k) ? 1 : 0;
        if (weight(forced) < weight(best))
            best = forced;
    }
    return best;
}
