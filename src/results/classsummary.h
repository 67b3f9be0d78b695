#pragma once

// The class as the teacher sees it: every learner of the results folder with their last lessons
// and scores, read from their grade books, and the shared book after them.

#include "gradebook.h"

#include <QDir>

#include <optional>

struct LearnerSummary {
    QString name;               // the learner; empty for the shared book
    bool readable = true;       // false: the book cannot be read, and nothing else is known
    int lessons = 0;            // records in the book
    std::optional<int> average; // the mean score, when any record has one
    QList<GradeRecord> latest;  // the newest records, newest first
};

struct ClassSummary {
    bool list_readable = true;      // false: the learner list cannot be read; only the shared book
    QList<LearnerSummary> learners; // in the list's order, then the shared book
};

// Reads the learner list and every book of the folder; up to latest records each.
ClassSummary class_summary(const QDir &results_folder, int latest);

// The points of a score as the book writes it ("80点"); nullopt when it is not one.
std::optional<int> score_points(const QString &score);
