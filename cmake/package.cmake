# The Debian package, built by CPack from the install rules (scripts/package). It installs under
# /usr: the program folder /usr/lib/fudemaru belongs to root, so each user's files go to their own
# data folder. The libraries it needs come from dpkg-shlibdeps; the rest is what the program opens
# at run time: the IPA fonts the screens are laid out for, Qt's Japanese translations, Qt's SVG
# plugins, which draw the pictures and the icon, and zinnia with its Japanese model, which reads
# the handwriting.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fudemaru)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "kanji reading and writing drill for the sixth school year")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The fudemaru developers <fudemaru@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A placeholder until the project has a homepage.
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://fudemaru.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, qt6-translations-l10n, libqt6sql6-sqlite, libqt6svg6, libzinnia0, tegaki-zinnia-japanese")
# Practice draws the model answer in this face, which numbers each stroke; without it the numbers
# come from the stroke data.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-kanjistrokeorders")
# A computer room may keep the answer history on its PostgreSQL server.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libqt6sql6-psql")
# CPack puts the summary first and indents these lines; an empty line separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Fudemaru is a desktop drill for Japanese pupils of the sixth school year: a
reading drill, where the pupil enters the reading of a word in hiragana, and
a writing drill, where the pupil writes the kanji with the mouse. Twenty
starter problem sets cover the 191 kanji of the year; teachers write their
own sets in the problem editor and follow each pupil in a grade book.

All captions are Japanese. Each user's settings, grade books and learners are
kept in ~/.local/share/fudemaru.")
# Folders made while installing get the usual modes whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
