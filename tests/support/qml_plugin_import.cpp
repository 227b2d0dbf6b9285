// Pulls the statically linked Wordlane QML module into every test executable.
#include <QtQml/qqmlextensionplugin.h>
Q_IMPORT_QML_PLUGIN(WordlanePlugin)
