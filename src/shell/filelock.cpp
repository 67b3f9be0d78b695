#include "filelock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

QString lock_file_name(const QString &data_file) {
    return data_file + QStringLiteral(".lock");
}

FileLock::FileLock(const QString &data_file) : lock_(lock_file_name(data_file)) {
    lock_.setStaleLockTime(stale_lock_age);
}

FileLock::Status FileLock::acquire(std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    for (;;) {
        // One attempt at a time: QLockFile's own waiting doubles its pauses up to seconds, so a
        // stale lock would be noticed late and a free one taken late under a crowd of writers.
        if (lock_.tryLock(std::chrono::milliseconds::zero()))
            return Status::Locked;
        if (lock_.error() != QLockFile::LockFailedError)
            return Status::Failed;
        if (deadline.hasExpired())
            return Status::Busy;
        // A short pause of varying length, so that waiting copies do not retry in step.
        QThread::msleep(10 + QRandomGenerator::global()->bounded(30));
    }
}

QString FileLock::failure_detail() const {
    const QFileInfo file(file_name());
    // A shared folder whose server cannot be reached is the likely cause, and worth naming.
    if (!file.dir().exists())
        return QStringLiteral("フォルダ「%1」が見つかりません。").arg(file.path());
    return QStringLiteral("ロックファイル「%1」を作れませんでした。").arg(file.fileName());
}

bool ask_to_try_again(Services &services, const QString &file_name, const QString &title) {
    return services.message(
               QStringLiteral("「%1」を、ほかのコンピュータが使っています。\r"
                              "もういちど、ためしますか。\r"
                              "（「いいえ」のときは、このファイルには何も書きこみません。）")
                   .arg(file_name),
               title, MessageButtons::YesNo) == MessageAnswer::Yes;
}
