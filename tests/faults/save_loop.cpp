// Helper of test_killedsaves: saves every file of the program in the folder given, alternating
// between the two versions of each (starting with the one given), until it is killed. Says
// "saving" when it starts.

#include "savers.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc != 3 || (std::strcmp(argv[2], "0") != 0 && std::strcmp(argv[2], "1") != 0)) {
        std::fprintf(stderr, "usage: save_loop FOLDER 0|1\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // The test waits for this line, so that its random moments fall among the saves, however long
    // the start takes.
    std::puts("saving");
    std::fflush(stdout);
    for (int version = argv[2][0] - '0';; version = 1 - version) {
        for (const Saver &saver : all_savers()) {
            if (!saver.save(folder, version).ok()) {
                std::fprintf(stderr, "save_loop: %s failed\n", qPrintable(saver.name));
                return 1;
            }
        }
    }
}
