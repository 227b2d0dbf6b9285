#include "app.h"
#include "app_dirs.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    adoptEarlierContentDir();
    App wordlane;
    if (!wordlane.start())
        return 1;
    return app.exec();
}
