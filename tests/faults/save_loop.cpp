// Helper of test_killedsaves: saves every file of the program in the folder given, alternating
// between the two versions of each, until it is killed.

#include "savers.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int version = 1;; version = 1 - version) {
        for (const Saver &saver : all_savers()) {
            if (!saver.save(folder, version).ok()) {
                std::fprintf(stderr, "save_loop: %s failed\n", qPrintable(saver.name));
                return 1;
            }
        }
    }
}
