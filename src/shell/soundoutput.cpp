#include "soundoutput.h"

#include <QLibrary>

std::unique_ptr<SoundOutput> load_sound_output(const QDir &folder, QString *problem) {
    // The full path: the module is taken from the installed folder only, never from a search path.
    QLibrary module(folder.filePath(QString::fromLatin1(sound_module_path)));
    if (!module.load()) {
        *problem = module.errorString();
        return nullptr;
    }
    const auto make = reinterpret_cast<MakeSoundOutput>(module.resolve(sound_module_entry));
    if (!make) {
        *problem = module.errorString();
        return nullptr;
    }
    return std::unique_ptr<SoundOutput>(make());
}
