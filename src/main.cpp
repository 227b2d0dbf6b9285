/*
 * Starts the application and runs Qt's event loop, exiting with 1 if starting fails.
 */
#include "app.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(WordlanePlugin)

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    App wordlane;
    if (!wordlane.start())
        return 1;
    return app.exec();
}
