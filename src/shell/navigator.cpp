#include "navigator.h"

QString screen_name(ScreenId id) {
    switch (id) {
    case ScreenId::Cover:
        return QStringLiteral("frmhyosi");
    case ScreenId::ProblemFolder:
        return QStringLiteral("frmfile");
    case ScreenId::ProblemEditor:
        return QStringLiteral("frmmondai");
    case ScreenId::WritingDrill:
        return QStringLiteral("frmkanjik");
    case ScreenId::ReadingDrill:
        return QStringLiteral("frmkanjiy1");
    case ScreenId::Score:
        return QStringLiteral("frmtokuten");
    case ScreenId::GradeBook:
        return QStringLiteral("frmkekka");
    case ScreenId::Learners:
        return QStringLiteral("frmsiyousya");
    }
    return {};
}
