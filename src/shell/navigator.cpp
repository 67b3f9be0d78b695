/*
 * Maps each screen id to its enumerator's name, as printed in the navigator's "No screen is
 * registered" message.
 */
#include "navigator.h"

QString screen_name(ScreenId id) {
    switch (id) {
    case ScreenId::CoverScreen:
        return QStringLiteral("CoverScreen");
    case ScreenId::ProblemFolderDialog:
        return QStringLiteral("ProblemFolderDialog");
    case ScreenId::ProblemEditor:
        return QStringLiteral("ProblemEditor");
    case ScreenId::WritingDrill:
        return QStringLiteral("WritingDrill");
    case ScreenId::ReadingDrill:
        return QStringLiteral("ReadingDrill");
    case ScreenId::ScoreScreen:
        return QStringLiteral("ScoreScreen");
    case ScreenId::GradeBookDialog:
        return QStringLiteral("GradeBookDialog");
    case ScreenId::LearnerDialog:
        return QStringLiteral("LearnerDialog");
    case ScreenId::WeakKanjiDialog:
        return QStringLiteral("WeakKanjiDialog");
    case ScreenId::ResultsLocationDialog:
        return QStringLiteral("ResultsLocationDialog");
    case ScreenId::ClassViewDialog:
        return QStringLiteral("ClassViewDialog");
    }
    // Reached only for a value cast from outside the enumeration, which then gets an empty name.
    return {};
}
