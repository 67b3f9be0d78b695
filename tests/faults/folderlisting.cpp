/*
 * Takes a snapshot of a folder as a map from each entry's name to its bytes, and turns such a
 * snapshot into readable lines. A test can take one listing before an operation and one after,
 * compare the maps for equality, and print the summaries when they differ. folder_listing only
 * reads the disk; summary only reads the map.
 */
#include "folderlisting.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QMap<QString, QByteArray> folder_listing(const QDir &folder) {
    QMap<QString, QByteArray> listing;
    // Hidden and System bring in dot files and special entries such as FIFOs and dangling links,
    // so they are listed too; NoDotAndDotDot keeps "." and ".." out of the map.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        QFile file(entry.absoluteFilePath());
        // A link to a regular file, or a file that cannot be opened, gets the marker as well, so
        // the listing never follows a link and never reads through one.
        if (entry.isFile() && !entry.isSymLink() && file.open(QIODevice::ReadOnly))
            listing.insert(entry.fileName(), file.readAll());
        else
            listing.insert(entry.fileName(), QByteArrayLiteral("<not a file>"));
    }
    return listing;
}

QStringList summary(const QMap<QString, QByteArray> &listing) {
    QStringList lines;
    // QMap iterates in key order, so two listings with the same content always give the same lines
    // in the same order.
    for (auto entry = listing.cbegin(); entry != listing.cend(); ++entry)
        lines.append(QStringLiteral("%1: %2 bytes, %3")
                         .arg(entry.key())
                         .arg(entry.value().size())
                         .arg(QString::fromLatin1(
                             QCryptographicHash::hash(entry.value(), QCryptographicHash::Sha1)
                                 .toHex()
                                 .left(12))));
    return lines;
}
