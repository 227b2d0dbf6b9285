#include "app/app.h"
#include "core/platform/app_dirs.h"
#include "data/providers/archive_extractor.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    adoptEarlierContentDir();
    // What an update interrupted by a crash or a power cut left behind.
    ArchiveExtractor::clearLeftovers(applicationSupportDir());
    App wordlane;
    if (!wordlane.start())
        return 1;
    return app.exec();
}
